#include "board/HeroFigure.h"

#include <cassert>

#include "engine/scene/Object.h"

void HeroFigure::setAnimationState(std::string_view state) {
    assert(atRest && walkingLeft && walkingRight && walkingUp && walkingDown &&
           "wire the hero's five pictures");
    for (Object* display : {atRest, walkingLeft, walkingRight, walkingUp, walkingDown}) {
        display->setActive(false);
    }
    Object* shown = atRest;
    if (state == "left") {
        shown = walkingLeft;
    } else if (state == "right") {
        shown = walkingRight;
    } else if (state == "up") {
        shown = walkingUp;
    } else if (state == "down") {
        shown = walkingDown;
    }
    shown->setActive(true);
}
