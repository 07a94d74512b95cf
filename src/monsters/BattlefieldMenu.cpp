#include "monsters/BattlefieldMenu.h"

#include <cassert>

#include "hero/FloatingMessages.h"
#include "monsters/Battlefield.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"

bool BattlefieldMenu::canShare() const {
    return store_.getInt(kShareKey, 1) > 0;
}

void BattlefieldMenu::setCanShare(bool value) {
    store_.setInt(kShareKey, value ? 1 : 0);
}

void BattlefieldMenu::start() {
    assert(battlefield != nullptr && "link the menu to the battlefield");
    battlefield->init();
}

void BattlefieldMenu::openBattlefield() {
    assert(battlefield != nullptr && "link the menu to the battlefield");
    if (battlefield->fighting()) {
        battlefield->object().setActive(true);
    } else {
        FloatingMessages::showWarning("需要有召唤魔兽后才能进入！");
    }
}
