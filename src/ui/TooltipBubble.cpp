#include "ui/TooltipBubble.h"

#include "platform/Object.h"
#include "platform/World.h"

void TooltipBubble::update() {
    const World* world = object().world();
    if (world != nullptr && world->topModal() != nullptr) {
        object().setActive(false);
    }
}
