/*
 * Restores the mission cards by calling init() on each, passing over slots without one; an object
 * with no children is left alone, since back() needs at least one.
 */
#include "missions/Missions.h"

#include "engine/scene/Object.h"
#include "missions/MissionCard.h"

void Missions::onGameStart() {
    const auto& children = object().children();
    if (children.empty()) {
        return;
    }
    for (const auto& slot : children.back()->children()) {
        if (MissionCard* mission = slot->getComponent<MissionCard>()) {
            mission->init();
        }
    }
}
