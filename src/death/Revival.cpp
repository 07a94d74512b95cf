#include "death/Revival.h"

#include "death/ReviveByWaiting.h"
#include "engine/widgets/Button.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"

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
