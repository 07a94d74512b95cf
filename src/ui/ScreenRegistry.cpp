/*
 * Tracks the latest registry to awake, for static lookup and sounds.
 */
#include "ui/ScreenRegistry.h"

#include "engine/audio/Audio.h"

ScreenRegistry* ScreenRegistry::shown_ = nullptr;

ScreenRegistry::~ScreenRegistry() {
    // A registry already replaced by a newer one leaves shown_ alone and raises nothing.
    if (shown_ == this) {
        shown_ = nullptr;
        onGone.raise();
    }
}

ScreenRegistry* ScreenRegistry::find() {
    return shown_;
}

void ScreenRegistry::playSound(std::string_view effect) {
    if (shown_ != nullptr && shown_->audio != nullptr) {
        shown_->audio->play(effect);
    }
}

void ScreenRegistry::awake() {
    shown_ = this;
    onShown.raise(*this);
}
