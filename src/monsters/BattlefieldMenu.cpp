/*
 * Restores the battlefield when play starts, then holds back the decision to show a running fight
 * until the network clock first answers. A key or button press before that moment is remembered in
 * playerBegan_ and handed over with that single call. Opening by hand works only while a fight is
 * on; otherwise the player gets a warning.
 */
#include "monsters/BattlefieldMenu.h"

#include <cassert>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "hero/FloatingMessages.h"
#include "monsters/Battlefield.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"

bool BattlefieldMenu::canShare() const {
    return store_.getInt(kShareKey, 1) > 0;
}

void BattlefieldMenu::setCanShare(bool value) {
    store_.setInt(kShareKey, value ? 1 : 0);
}

void BattlefieldMenu::start() {
    assert(battlefield != nullptr && "link the menu to the battlefield");
    battlefield->init();
    if (World* world = object().world()) {
        world->onKey.add([this](Key) { playerBegan_ = true; });
        world->onButtonPressed.add([this](Object&) { playerBegan_ = true; });
    }
}

void BattlefieldMenu::update() {
    const NetworkClock* clock = NetworkClock::current();
    if (clockAnswered_ || clock == nullptr || !clock->ready()) {
        return;
    }
    // Set once and not cleared here, so later frames return early.
    clockAnswered_ = true;
    battlefield->showFightAtStart(playerBegan_);
}

void BattlefieldMenu::openBattlefield() {
    assert(battlefield != nullptr && "link the menu to the battlefield");
    if (battlefield->fighting()) {
        battlefield->object().setActive(true);
    } else {
        FloatingMessages::showWarning(gameText("battlefield.summon_first"));
    }
}
