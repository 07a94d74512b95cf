#include "engine/scene/Component.h"

#include "engine/scene/Object.h"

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
        awoken_ = true;
        awake();
    }
    const bool shouldBeLive = enabled_ && objectLive;
    if (shouldBeLive == live_) {
        return;
    }
    if (shouldBeLive) {
        live_ = true;
        onEnable();
    } else {
        live_ = false;
        onDisable();
    }
}

void Component::update() {
    updates_ = false;
    object_->forgetUpdater();
}

void Component::runStartIfDue() {
    if (!started_ && live_) {
        started_ = true;
        object_->forgetUnstarted();
        start();
    }
}
