/*
 * Links are held on both sides, in listeners_ here and signals_ in the component.
 */
#include "engine/scene/WakeSignal.h"

#include <algorithm>

#include "engine/scene/Component.h"

// What they waited on is gone: they wake to look for it again.
WakeSignal::~WakeSignal() {
    for (Component* listener : listeners_) {
        // This must not call forget on the signal, as erasing from listeners_ would break the
        // loop.
        listener->signalGone(*this);
        listener->wake();
    }
}

void WakeSignal::listen(Component& component) {
    if (heard(component)) {
        return;
    }
    listeners_.push_back(&component);
    component.signals_.push_back(this);
}

// Drops this side only; the component's signals_ entry is left to the caller.
void WakeSignal::forget(const Component& component) {
    std::erase(listeners_, &component);
}

void WakeSignal::raise() const {
    for (Component* listener : listeners_) {
        listener->wake();
    }
}

bool WakeSignal::heard(const Component& component) const {
    return std::find(listeners_.begin(), listeners_.end(), &component) != listeners_.end();
}
