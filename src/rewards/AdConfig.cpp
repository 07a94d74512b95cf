/*
 * Sets the wired test button active exactly when ISPUBLIC is false; with no button wired, init
 * only logs.
 */
#include "rewards/AdConfig.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"

void AdConfig::init() {
    Log::write("ADSDATA init");
    if (testBut != nullptr) {
        testBut->setActive(!ISPUBLIC);
    }
}
