#pragma once

#include "engine/base/Hook.h"
#include "engine/scene/Component.h"
#include "engine/scene/Input.h"

class World;

// Makes its object a modal panel: while it is the topmost live one, it takes every key
// and press of its world and nothing under it does. The last one shown is on top.
class Modal : public Component {
public:
    ~Modal() override;

    // Escape while on top: raises onEscape when anything listens, otherwise closes.
    Hook<> onEscape;
    // Every other key while on top.
    Hook<Key> onKey;

    void close();
    void handleKey(Key key);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    World* registeredIn_ = nullptr;
};
