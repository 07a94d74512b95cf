/*
 * Flashes the captions of the shown choices and warns the player. remind() saves each caption with
 * its colour, and that non-empty list marks the flash as running until restoreCaptions() empties
 * it.
 */
#include "events/ChoiceReminder.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "ui/Theme.h"

void ChoiceReminder::remind() {
    if (flashing()) {
        return;
    }
    for (Button* choice : choices_) {
        if (choice->object().activeInHierarchy() && choice->label() != nullptr) {
            flashed_.emplace_back(choice->label(), choice->label()->style().color);
        }
    }
    if (!flashing()) {
        return;
    }
    FloatingMessages::showWarning(gameText("events.choose_first"));
    showCaptions(true);
    // An odd count shows gold and an even one the saved colour, so they alternate.
    object().startTask(Countdown::callRepeatedly(
        tunedReal("events.reminder_flash_seconds"), tunedInt("events.reminder_flashes"),
        [this](int changesLeft) { showCaptions(changesLeft % 2 != 0); },
        [this] { restoreCaptions(); }));
}

void ChoiceReminder::showCaptions(bool highlighted) {
    for (const auto& [caption, color] : flashed_) {
        caption->setColor(highlighted ? Theme::kGold : color);
    }
}

void ChoiceReminder::restoreCaptions() {
    // Colours go back before the list, their only copy, is cleared.
    showCaptions(false);
    flashed_.clear();
}
