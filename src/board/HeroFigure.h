#pragma once

#include <string_view>

#include "engine/scene/Component.h"

class Object;

// The hero's five pictures: one at rest and one per walking direction, exactly one shown.
class HeroFigure : public Component {
public:
    Object* atRest = nullptr;
    Object* walkingLeft = nullptr;
    Object* walkingRight = nullptr;
    Object* walkingUp = nullptr;
    Object* walkingDown = nullptr;

    // "left", "right", "up" or "down" shows that walking picture; anything else the hero
    // at rest.
    void setAnimationState(std::string_view state);
};
