#pragma once

#include "engine/scene/Component.h"
#include "engine/base/Hook.h"

class Object;

// Watches the observed object's own shown flag (not its ancestors') and raises a hook
// on the first frame that sees it change.
class OnEvent : public Component {
public:
    Object* observeObject = nullptr;
    bool preActive = false;
    Hook<> onActive;
    Hook<> onDeactive;

protected:
    void update() override;
};
