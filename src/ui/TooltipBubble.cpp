/*
 * Hides its own object on the first update that finds a modal.
 */
#include "ui/TooltipBubble.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

void TooltipBubble::update() {
    const World* world = object().world();
    if (world != nullptr && world->topModal() != nullptr) {
        object().setActive(false);
    }
}
