/*
 * Ends a death in a fixed order: the panel is hidden before onRevive runs, and the stored time
 * goes after it; a null panel or button is skipped.
 */
#include "death/Revival.h"

#include "death/ReviveByWaiting.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Store.h"

void Revival::revive() {
    if (deathPanel != nullptr) {
        deathPanel->setActive(false);
    }
    onRevive.raise();
    store_.deleteKey(ReviveByWaiting::kDieTimeKey);
    switchDice(true);
}

void Revival::switchDice(bool on) {
    if (dice_btn != nullptr) {
        dice_btn->setEnabled(on);
    }
}
