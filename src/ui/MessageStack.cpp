/*
 * Walks the children in order each frame, placing each message below the last and hiding those
 * that do not fit.
 */
#include "ui/MessageStack.h"

#include "engine/scene/Object.h"

void MessageStack::add(Object& message) {
    // Hidden until the layout finds it room, so a waiting message's countdown does not run.
    message.setActive(false);
    layout();
}

void MessageStack::layout() {
    const Rect band = object().worldRect();
    float top = band.y;
    bool roomLeft = true;
    for (const auto& child : object().children()) {
        Object& message = *child;
        if (message.destroyed()) {
            continue;
        }
        const float height = message.size().y;
        const bool first = top == band.y;
        // Once one message fails to fit, all later ones wait too, so a shorter one cannot jump
        // ahead. A band 86 high holds three messages of 26, at offsets 0, 30 and 60.
        roomLeft = roomLeft && (first || top + height <= band.y + band.h);
        if (!roomLeft) {
            message.setActive(false);
            continue;
        }
        const Rect at = message.worldRect();
        const float x = band.x + (band.w - at.w) / 2;
        if (at.x != x || at.y != top) {
            message.setWorldPosition({x, top});
        }
        message.setActive(true);
        top += height + kGap;
    }
}
