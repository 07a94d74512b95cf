/*
 * Turns pointer and script presses into the button's hooks and paints its state. A pointer press
 * arrives as pointerDown, which notes it as held or refused, then as pointerUp, which leads to a
 * hook only when released over the button. A held one goes through press(), so the checks there
 * run at release.
 */
#include "engine/widgets/Button.h"

#include "engine/scene/Object.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"

void Button::setInteractable(bool interactable) {
    if (interactable_ == interactable) {
        return;
    }
    interactable_ = interactable;
    // Disabling drops a hold in progress, so its release clicks nothing; enabling again does not
    // bring the hold back.
    held_ = held_ && interactable;
    if (isLive()) {
        object().markDirty();
    }
}

bool Button::press() {
    if (!isLive()) {
        return false;
    }
    // Nothing under an open modal panel can be pressed, by pointer, key or script.
    World* world = object().world();
    if (world != nullptr && !world->inputReaches(object())) {
        return false;
    }
    if (!interactable_) {
        onRefusedPress.raise();
        return false;
    }
    if (world != nullptr) {
        world->onButtonPressed.raise(object());
    }
    onClick.raise();
    return true;
}

Label* Button::label() const {
    for (const auto& child : object().children()) {
        if (Label* caption = child->getComponent<Label>()) {
            return caption;
        }
    }
    // A label on the button's own object serves only when no child carries one.
    return object().getComponent<Label>();
}

void Button::pointerDown() {
    if (!interactable_) {
        refusedHeld_ = true;
        return;
    }
    held_ = true;
    object().markDirty();
}

void Button::pointerUp(bool releasedOver) {
    // Both flags are copied and cleared first, so the listeners called below find the button
    // already released.
    const bool wasHeld = held_;
    const bool wasRefused = refusedHeld_;
    held_ = false;
    refusedHeld_ = false;
    if (wasRefused && releasedOver) {
        onRefusedPress.raise();
        return;
    }
    object().markDirty();
    if (wasHeld && releasedOver) {
        press();
    }
}

void Button::pointerHover(bool over) {
    hovered_ = over;
    object().markDirty();
}

void Button::draw(Renderer& renderer) const {
    const Rect rect = object().worldRect();
    const Color fill = !interactable_ ? look_.disabled
                       : held_        ? look_.pressed
                       : hovered_     ? look_.hover
                                      : look_.normal;
    renderer.fillRect(rect, fill);
    renderer.outlineRect(rect, interactable_ ? look_.border : look_.disabled, 1.5f);
}
