/*
 * Keeps a component's state flags in step with its object and tells the object when its update or
 * start work changes. refreshLive() raises awake, onEnable and onDisable, while start waits for
 * runStartIfDue().
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/WakeSignal.h"
#include "engine/scene/World.h"

Component::~Component() {
    for (WakeSignal* signal : signals_) {
        signal->forget(*this);
    }
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    refreshLive();
    if (object_ != nullptr) {
        object_->markDirty();
    }
}

void Component::refreshLive() {
    const bool objectLive = object_ != nullptr && object_->activeInHierarchy();
    // Awake comes with the object's first appearance, even for a component that is
    // switched off until later.
    if (objectLive && !awoken_) {
        // Set before the call, so a setEnabled() inside awake() cannot raise it again; enabled_ is
        // read only afterwards and so counts that change.
        awoken_ = true;
        awake();
    }
    const bool shouldBeLive = enabled_ && objectLive;
    if (shouldBeLive == live_) {
        return;
    }
    if (shouldBeLive) {
        live_ = true;
        if (!started_ && object_->world() != nullptr) {
            object_->world()->noteStartDue();
        }
        onEnable();
    } else {
        live_ = false;
        onDisable();
    }
}

// With updates_ cleared here, sleep() returns early and asleep_ stays false, so wake() cannot turn
// the update back on.
void Component::update() {
    updates_ = false;
    object_->forgetUpdater();
}

void Component::sleep() {
    if (asleep_ || !updates_) {
        return;
    }
    asleep_ = true;
    updates_ = false;
    object_->forgetUpdater();
}

void Component::wake() {
    if (!asleep_) {
        return;
    }
    asleep_ = false;
    updates_ = true;
    object_->rememberUpdater();
}

void Component::wakeOn(WakeSignal& signal) {
    signal.listen(*this);
}

void Component::signalGone(const WakeSignal& signal) {
    std::erase(signals_, &signal);
}

void Component::runStartIfDue() {
    if (!started_ && live_) {
        // Marked first, so start() already sees started() as true and cannot be entered twice.
        started_ = true;
        object_->forgetUnstarted();
        start();
    }
}
