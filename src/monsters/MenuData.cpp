/*
 * Keeps the share flag in the store, readies the battlefield at start, and opens its view while a
 * battle is on or warns that a monster must be summoned first.
 */
#include "monsters/MenuData.h"

#include <cassert>

#include "hero/FloatingMessages.h"
#include "monsters/BattlefieldPlaneData.h"
#include "platform/Object.h"
#include "platform/Store.h"

bool MenuData::iscanshare() const {
    // A key not yet stored counts as 1, so sharing starts allowed.
    return store_.getInt(kShareKey, 1) > 0;
}

void MenuData::setIscanshare(bool value) {
    store_.setInt(kShareKey, value ? 1 : 0);
}

void MenuData::start() {
    assert(battlefieldPlaneData != nullptr && "link the menu to the battlefield");
    battlefieldPlaneData->init();
}

void MenuData::on_Button_battlefield() {
    assert(battlefieldPlaneData != nullptr && "link the menu to the battlefield");
    if (battlefieldPlaneData->isBattleing()) {
        battlefieldPlaneData->object().setActive(true);
    } else {
        FloatingMessages::showWarning("需要有召唤魔兽后才能进入！");
    }
}
