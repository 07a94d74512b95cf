#pragma once

#include "engine/base/Hook.h"
#include "engine/scene/Component.h"

class Object;

// Watches the observed object's own shown flag (not its ancestors') and raises a hook
// on the first frame that sees it change.
class OnEvent : public Component {
public:
    Object* observeObject = nullptr;
    bool wasActive = false;
    Hook<> onActive;
    Hook<> onDeactivate;

protected:
    void update() override;
};
