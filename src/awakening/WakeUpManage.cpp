/*
 * Gathers four WakeUp pointers into one array, so counting, initialising and loading walk the same
 * list in the same order.
 */
#include "awakening/WakeUpManage.h"

#include <cassert>

#include "awakening/WakeUp.h"

std::array<WakeUp*, 4> WakeUpManage::boosts() const {
    // The loops dereference each pointer without a test, so all four must be set first.
    assert(energy != nullptr && fame != nullptr && exp != nullptr && money != nullptr &&
           "wire all four boosts");
    return {energy, fame, exp, money};
}

std::int32_t WakeUpManage::numofWakeUping() const {
    std::int32_t running = 0;
    for (const WakeUp* boost : boosts()) {
        running += boost->upgrading() ? 1 : 0;
    }
    return running;
}

void WakeUpManage::ongamesstart() {
    for (WakeUp* boost : boosts()) {
        boost->init();
    }
}

void WakeUpManage::loadLevels() {
    for (WakeUp* boost : boosts()) {
        boost->loadLevel();
    }
}
