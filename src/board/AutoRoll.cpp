#include "board/AutoRoll.h"

#include "board/DiceManage.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Object.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "state/UISeter.h"

bool AutoRoll::on() const {
    return store_.getInt(kKey, 0) > 0;
}

void AutoRoll::setOn(bool on) {
    store_.setInt(kKey, on ? 1 : 0);
    showState();
}

void AutoRoll::start() {
    showState();
}

void AutoRoll::update() {
    if (!on() || dice == nullptr || dice->dice_btn == nullptr) {
        return;
    }
    if ((record != nullptr && record->playtimes() <= 0) || choiceOpen()) {
        setOn(false);
        return;
    }
    // An open panel only holds it back: the press would not reach the dice anyway.
    if (object().world()->topModal() != nullptr) {
        return;
    }
    if (dice->dice_btn->interactable()) {
        dice->dice_btn->press();
    }
}

bool AutoRoll::choiceOpen() const {
    for (const Button* choice : choices) {
        if (choice->object().activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

void AutoRoll::showState() {
    if (toggle_btn != nullptr && toggle_btn->label() != nullptr) {
        toggle_btn->label()->setText(std::string(on() ? kOnCaption : kOffCaption));
    }
}
