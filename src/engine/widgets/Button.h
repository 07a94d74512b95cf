#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Hook.h"
#include "engine/scene/Component.h"

class Label;

// A pressable widget: raises `onClick` when pressed while interactable. Its caption is
// the first label among its object's children.
class Button final : public Component {
public:
    struct Look {
        Color normal{58, 74, 110, 255};
        Color pressed{36, 46, 72, 255};
        Color disabled{70, 70, 76, 200};
        Color border{200, 180, 120, 255};
        Color hover{78, 98, 142, 255};
    };

    explicit Button(Look look) : look_(look) {}
    Button() = default;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);

    // Presses the button as a click would: nothing happens unless it is live,
    // interactable and not under an open modal panel. Returns whether the click was raised.
    // A press that reaches it while it is not interactable raises onRefusedPress instead.
    bool press();

    Label* label() const;

    Hook<> onClick;
    // Pressed, by pointer, key or script, while shown and reachable but not interactable:
    // the screen may say why nothing happens.
    Hook<> onRefusedPress;

protected:
    void draw(Renderer& renderer) const override;
    bool blocksPointer() const override { return true; }
    void pointerDown() override;
    void pointerUp(bool releasedOver) override;
    void pointerHover(bool over) override;
    void onDisable() override {
        held_ = false;
        refusedHeld_ = false;
        hovered_ = false;
    }

private:
    Look look_;
    bool interactable_ = true;
    bool held_ = false;
    bool refusedHeld_ = false;
    bool hovered_ = false;
};
