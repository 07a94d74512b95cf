/*
 * Rolls the dice at the cost of one play time and reports the steps through onStep. A press that
 * passes the button and playtimes checks goes to RamdonDice, whose timed task runs faceStep
 * repeatedly and then settle. The number is kept as the shown picture, which settle reads back.
 */
#include "board/DiceManage.h"

#include <algorithm>
#include <cassert>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Rng.h"
#include "screens/UIContainer.h"
#include "state/MSGManage.h"
#include "state/UISeter.h"
#include "time/SetTimeOut.h"

namespace {

constexpr std::int32_t kHighestFace = 6;

}  // namespace

void DiceManage::start() {
    image = object().getComponent<Image>();
}

// Counts from 1, so 0 is left to mean that there is no image or that its picture is not in the
// list.
std::int32_t DiceManage::numDice() const {
    if (image == nullptr) {
        return 0;
    }
    const auto found = std::find(sprites.begin(), sprites.end(), image->picture());
    return found == sprites.end() ? 0 : static_cast<std::int32_t>(found - sprites.begin()) + 1;
}

void DiceManage::setNumDice(std::int32_t n) {
    assert(!sprites.empty() && "give the dice its face pictures");
    const auto count = static_cast<std::int32_t>(sprites.size());
    // Wraps in both directions: with six pictures, 7 gives 1 and -2 gives 4.
    const std::int32_t position = (n % count + count) % count;
    if (image != nullptr) {
        image->setPicture(sprites[static_cast<std::size_t>(position)]);
    }
}

void DiceManage::RamdonDice() {
    assert(UISeter::instanse != nullptr && "the player record must start before the dice rolls");
    // Takes the play time without checking it; press does the check beforehand.
    UISeter::instanse->setPlaytimes(UISeter::instanse->playtimes() - 1);
    UIContainer::playSound("dice");
    object().startTask(SetTimeOut::CallWithDelayTimes(
        kFaceDelay, kFaceSteps, [this](int) { faceStep(); }, [this] { settle(); }));
}

void DiceManage::press() {
    // Keys may call this directly; the button's flag is still the one guard against a
    // second roll during a walk or an event.
    if (dice_btn != nullptr && !dice_btn->interactable()) {
        return;
    }
    assert(UISeter::instanse != nullptr && "the player record must start before the dice rolls");
    if (UISeter::instanse->playtimes() <= 0) {
        MSGManage::showWarning("精力不够");
        return;
    }
    if (dice_btn != nullptr) {
        dice_btn->setInteractable(false);
    }
    RamdonDice();
}

// The draw starts at 1: the face at position 0 never comes up unforced.
void DiceManage::faceStep() {
    setNumDice(rng_.range(1, static_cast<std::int32_t>(sprites.size())));
}

void DiceManage::settle() {
    if (fixStep >= 1) {
        setNumDice(fixStep - 1);
    }
    const std::int32_t n = numDice();
    // The picture cannot express a forced number above six, so that number is passed on directly
    // instead of the one read back.
    steps = fixStep > kHighestFace ? fixStep : n;
    // Reset ahead of onStep, so a listener can already force the next roll.
    fixStep = 0;
    onStep.raise();
}
