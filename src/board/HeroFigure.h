#pragma once

#include <string_view>

#include "engine/scene/Component.h"

class Object;

// The hero's five pictures: one at rest and one per walking direction, exactly one shown.
class HeroFigure : public Component {
public:
    struct Pictures {
        Object& atRest;
        Object& walkingLeft;
        Object& walkingRight;
        Object& walkingUp;
        Object& walkingDown;
    };

    explicit HeroFigure(const Pictures& pictures) : pictures_(pictures) {}

    // "left", "right", "up" or "down" shows that walking picture; anything else the hero
    // at rest.
    void setAnimationState(std::string_view state);

private:
    Pictures pictures_;
};
