/*
 * Lists a panel with its world while it is enabled and sorts the keys handed to it. The world is
 * remembered on enabling, so the panel is taken off the same list it was put on.
 */
#include "engine/scene/Modal.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

Modal::~Modal() {
    // Still set only when onDisable has not run since the last onEnable.
    if (registeredIn_ != nullptr) {
        registeredIn_->forgetModal(*this);
    }
}

void Modal::close() {
    object().setActive(false);
}

void Modal::handleKey(Key key) {
    if (key != Key::Escape) {
        onKey.raise(key);
    } else if (onEscape.empty()) {
        close();
    } else {
        onEscape.raise();
    }
}

void Modal::onEnable() {
    registeredIn_ = object().world();
    if (registeredIn_ != nullptr) {
        registeredIn_->rememberModal(*this);
    }
}

void Modal::onDisable() {
    if (registeredIn_ != nullptr) {
        registeredIn_->forgetModal(*this);
        registeredIn_ = nullptr;
    }
}
