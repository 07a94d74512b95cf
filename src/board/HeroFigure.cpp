/*
 * Switches between five picture objects by hiding them all and then activating the one that
 * matches the state.
 */
#include "board/HeroFigure.h"

#include "engine/scene/Object.h"

void HeroFigure::setAnimationState(std::string_view state) {
    for (Object* display : {&pictures_.atRest, &pictures_.walkingLeft, &pictures_.walkingRight,
                            &pictures_.walkingUp, &pictures_.walkingDown}) {
        display->setActive(false);
    }
    // The fallback: an empty or unknown state leaves this choice standing, so one picture still
    // shows.
    Object* shown = &pictures_.atRest;
    if (state == "left") {
        shown = &pictures_.walkingLeft;
    } else if (state == "right") {
        shown = &pictures_.walkingRight;
    } else if (state == "up") {
        shown = &pictures_.walkingUp;
    } else if (state == "down") {
        shown = &pictures_.walkingDown;
    }
    shown->setActive(true);
}
