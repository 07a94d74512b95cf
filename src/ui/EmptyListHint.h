#pragma once

#include "engine/scene/Component.h"

class Object;

// Shows the hint exactly while no slot of a list is shown. It checks every frame the
// panel is open, so it follows every way a slot can change (learning, loading, a reset).
class EmptyListHint : public Component {
public:
    EmptyListHint(Object& slots, Object& hint) : slots_(slots), hint_(hint) {}

protected:
    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();

    Object& slots_;
    Object& hint_;
};
