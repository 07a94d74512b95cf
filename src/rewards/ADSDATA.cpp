/*
 * Shows the test button, if one is set, unless ISPUBLIC.
 */
#include "rewards/ADSDATA.h"

#include "platform/Log.h"
#include "platform/Object.h"

void ADSDATA::init() {
    Log::write("ADSDATA init");
    if (testBut != nullptr) {
        testBut->setActive(!ISPUBLIC);
    }
}
