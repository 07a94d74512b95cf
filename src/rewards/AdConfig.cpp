/*
 * Logs, then sets the optional test button active unless ISPUBLIC.
 */
#include "rewards/AdConfig.h"

#include "platform/Log.h"
#include "platform/Object.h"

void AdConfig::init() {
    Log::write("ADSDATA init");
    if (testBut != nullptr) {
        testBut->setActive(!ISPUBLIC);
    }
}
