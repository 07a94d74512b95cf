#include "board/Dice.h"

#include <algorithm>
#include <cassert>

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

void Dice::start() {
    image = object().getComponent<Image>();
    if (image != nullptr) {
        faceTint_ = image->tint();
    }
}

void Dice::update() {
    const HeroRecord* record = HeroRecord::instance;
    if (record == nullptr || record->energyLabel == nullptr) {
        return;
    }
    // The look follows the energy alone: the dice sleeps until the energy label changes.
    wakeOn(record->energyLabel->textChanged);
    sleep();
    if (record->energyLabel->version() == energyVersion_) {
        return;
    }
    energyVersion_ = record->energyLabel->version();
    showEnergyLook(record->energy() > 0);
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

std::int32_t Dice::numDice() const {
    if (image == nullptr) {
        return 0;
    }
    const auto found = std::find(sprites.begin(), sprites.end(), image->picture());
    return found == sprites.end() ? 0 : static_cast<std::int32_t>(found - sprites.begin()) + 1;
}

void Dice::setNumDice(std::int32_t n) {
    assert(!sprites.empty() && "give the dice its face pictures");
    const auto count = static_cast<std::int32_t>(sprites.size());
    const std::int32_t position = (n % count + count) % count;
    if (image != nullptr) {
        image->setPicture(sprites[static_cast<std::size_t>(position)]);
    }
}

void Dice::roll() {
    assert(HeroRecord::instance != nullptr && "the player record must start before the dice rolls");
    HeroRecord::instance->setEnergy(HeroRecord::instance->energy() - 1);
    ScreenRegistry::playSound("dice");
    object().startTask(Countdown::callRepeatedly(
        tunedReal("board.dice_face_seconds"), tunedInt("board.dice_faces_shown"),
        [this](int) { faceStep(); }, [this] { settle(); }));
}

void Dice::press() {
    // Keys may call this directly; the button's flag is still the one guard against a
    // second roll during a walk or an event.
    if (diceButton != nullptr && !diceButton->interactable()) {
        return;
    }
    assert(HeroRecord::instance != nullptr && "the player record must start before the dice rolls");
    if (HeroRecord::instance->energy() <= 0) {
        FloatingMessages::showWarning(gameText("board.no_energy"));
        return;
    }
    if (diceButton != nullptr) {
        diceButton->setInteractable(false);
    }
    roll();
}

// The draw starts at 1: the face at position 0 never comes up unforced.
void Dice::faceStep() {
    setNumDice(rng_.range(1, static_cast<std::int32_t>(sprites.size())));
}

void Dice::settle() {
    if (fixStep >= 1) {
        setNumDice(fixStep - 1);
    }
    const std::int32_t n = numDice();
    steps = fixStep > kHighestFace ? fixStep : n;
    fixStep = 0;
    onStep.raise();
}
