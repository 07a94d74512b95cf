/*
 * Calls init on each Mission found directly under the object's last child; slots without one are
 * passed over.
 */
#include "missions/MissionManage.h"

#include "missions/Mission.h"
#include "platform/Object.h"

void MissionManage::ongamesstart() {
    const auto& children = object().children();
    if (children.empty()) {
        return;
    }
    for (const auto& slot : children.back()->children()) {
        if (Mission* mission = slot->getComponent<Mission>()) {
            mission->init();
        }
    }
}
