/*
 * Rolls a number by changing the picture on an image and reading the result back from the picture
 * left showing. press() checks the button and the energy, holds the button and calls roll(), which
 * spends the energy and starts a timed run of faceStep() calls ending in settle(). settle() sets
 * the step count and raises onStep; takeStep() then counts it down. Nothing here calls release()
 * after a roll, so the button stays held until a caller frees it.
 */
#include "board/Dice.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "ui/ScreenRegistry.h"

namespace {

constexpr std::int32_t kHighestFace = 6;

}  // namespace

Dice::Dice(Rng& rng, HeroRecord& record, Button& button, std::vector<std::string> faces)
    : rng_(rng), record_(record), button_(button), faces_(std::move(faces)) {}

void Dice::start() {
    image = object().getComponent<Image>();
    if (image != nullptr) {
        // Kept once as the undimmed colour, so dimming never starts from an already dimmed one.
        faceTint_ = image->tint();
    }
}

void Dice::update() {
    Label& energy = record_.statusLabels().energy;
    // The look follows the energy alone: the dice sleeps until the energy label changes.
    wakeOn(energy.textChanged);
    sleep();
    // A wake that finds the same label version has no new energy to show.
    if (energy.version() == energyVersion_) {
        return;
    }
    energyVersion_ = energy.version();
    showEnergyLook(record_.energy() > 0);
}

void Dice::showEnergyLook(bool hasEnergy) {
    if (lookedOff_ == !hasEnergy) {
        return;
    }
    lookedOff_ = !hasEnergy;
    auto dimmed = [](Color color) {
        return Color{static_cast<std::uint8_t>(color.r / 2), static_cast<std::uint8_t>(color.g / 2),
                     static_cast<std::uint8_t>(color.b / 2), color.a};
    };
    if (image != nullptr) {
        image->setTint(hasEnergy ? faceTint_ : dimmed(faceTint_));
    }
}

std::int32_t Dice::face() const {
    if (image == nullptr) {
        return 0;
    }
    const auto found = std::find(faces_.begin(), faces_.end(), image->picture());
    return found == faces_.end() ? 0 : static_cast<std::int32_t>(found - faces_.begin()) + 1;
}

void Dice::showFaceAt(std::int32_t n) {
    assert(!faces_.empty() && "give the dice its face pictures");
    const auto count = static_cast<std::int32_t>(faces_.size());
    // The second remainder brings negatives into range: with six faces, -1 stays -1, then becomes
    // 5, while 6 becomes 0.
    const std::int32_t position = (n % count + count) % count;
    if (image != nullptr) {
        image->setPicture(faces_[static_cast<std::size_t>(position)]);
    }
}

void Dice::takeStep() {
    // A walk always takes its first step, even for a roll that came to no face.
    steps_ = std::max(steps_ - 1, 0);
}

void Dice::roll() {
    record_.setEnergy(record_.energy() - 1);
    ScreenRegistry::playSound("dice");
    object().startTask(Countdown::callRepeatedly(
        tunedReal("board.dice_face_seconds"), tunedInt("board.dice_faces_shown"),
        [this](int) { faceStep(); }, [this] { settle(); }));
}

void Dice::forceNextRoll(std::int32_t steps) {
    fixStep_ = steps;
}

void Dice::rollForced(std::int32_t steps) {
    hold();
    forceNextRoll(steps);
    roll();
}

void Dice::press() {
    // Keys may call this directly; the button's hold is still the one guard against a
    // second roll during a walk or an event.
    if (!ready()) {
        return;
    }
    // Checked before hold(), so a press refused for lack of energy leaves the button free.
    if (record_.energy() <= 0) {
        FloatingMessages::showWarning(gameText("board.no_energy"));
        return;
    }
    hold();
    roll();
}

bool Dice::pressButton() {
    return button_.press();
}

bool Dice::ready() const {
    return button_.interactable();
}

void Dice::hold() {
    button_.setInteractable(false);
}

void Dice::release() {
    button_.setInteractable(true);
}

bool Dice::switchedOn() const {
    return button_.enabled();
}

void Dice::switchOn(bool on) {
    button_.setEnabled(on);
}

// The draw starts at 1: the face at position 0 never comes up unforced.
void Dice::faceStep() {
    showFaceAt(rng_.range(1, static_cast<std::int32_t>(faces_.size())));
}

void Dice::settle() {
    // A forced 4 shows position 3, which face() reads back as 4.
    if (fixStep_ >= 1) {
        showFaceAt(fixStep_ - 1);
    }
    const std::int32_t n = face();
    // A forced 9 gives nine steps, whatever the face reads.
    steps_ = fixStep_ > kHighestFace ? fixStep_ : n;
    // Cleared before the hook is raised, so a roll started by a listener is not forced again.
    fixStep_ = 0;
    onStep.raise();
}
