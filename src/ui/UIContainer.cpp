/*
 * Tracks the latest awakened registry in a static pointer, which the static calls read.
 */
#include "ui/UIContainer.h"

#include "platform/Audio.h"

UIContainer* UIContainer::shown_ = nullptr;

UIContainer::~UIContainer() {
    // A registry already replaced by a newer one leaves the pointer alone and raises nothing.
    if (shown_ == this) {
        shown_ = nullptr;
        onGone.raise();
    }
}

UIContainer* UIContainer::find() {
    return shown_;
}

void UIContainer::playSound(std::string_view effect) {
    if (shown_ != nullptr && shown_->audio != nullptr) {
        shown_->audio->play(effect);
    }
}

void UIContainer::awake() {
    shown_ = this;
    onShown.raise(*this);
}
