#pragma once

#include <string_view>

#include "platform/Component.h"

class Object;

// The hero's five pictures: one at rest and one per walking direction, exactly one shown.
class PlayerDisplayManage : public Component {
public:
    Object* display_normal = nullptr;
    Object* display_left = nullptr;
    Object* display_right = nullptr;
    Object* display_up = nullptr;
    Object* display_down = nullptr;

    // "left", "right", "up" or "down" shows that walking picture; anything else the hero
    // at rest.
    void setAnimationState(std::string_view state);
};
