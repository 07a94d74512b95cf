/*
 * Ends a death: the panel closes and the event ends before the player and the story are told how.
 */
#include "death/Revival.h"

#include "board/Dice.h"
#include "death/ReviveByWaiting.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "hero/FloatingMessages.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"

void Revival::revive(const std::string& how) {
    deathPanel_.setActive(false);
    onRevive.raise();
    store_.deleteKey(ReviveByWaiting::kDieTimeKey);
    switchDice(true);
    // Without a message object there is no display time to set, but the story is still told.
    if (Object* message = FloatingMessages::show(how)) {
        message->getComponent<Countdown>()->setTimeBeforeDisable(tunedReal("death.told_seconds"));
    }
    onTold.raise(how);
}

void Revival::switchDice(bool on) {
    dice_.switchOn(on);
}
