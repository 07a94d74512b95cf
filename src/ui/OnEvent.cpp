#include "ui/OnEvent.h"

#include "engine/scene/Object.h"

void OnEvent::update() {
    if (observeObject == nullptr) {
        return;
    }
    const bool shown = observeObject->active();
    if (shown == preActive) {
        return;
    }
    preActive = shown;
    if (shown) {
        onActive.raise();
    } else {
        onDeactive.raise();
    }
}
