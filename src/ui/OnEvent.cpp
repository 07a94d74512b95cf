/*
 * Compares the flag with the last one seen; an object already shown at first raises onActive.
 */
#include "ui/OnEvent.h"

#include "engine/scene/Object.h"

void OnEvent::update() {
    if (observeObject == nullptr) {
        return;
    }
    const bool shown = observeObject->active();
    if (shown == wasActive) {
        return;
    }
    wasActive = shown;
    if (shown) {
        onActive.raise();
    } else {
        onDeactivate.raise();
    }
}
