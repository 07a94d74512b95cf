/*
 * Shows the one picture of the hero that matches a direction word.
 */
#include "board/PlayerDisplayManage.h"

#include <cassert>

#include "platform/Object.h"

void PlayerDisplayManage::setAnimationState(std::string_view state) {
    assert(display_normal && display_left && display_right && display_up && display_down &&
           "wire the hero's five pictures");
    // Everything is hidden before one picture is shown, so two can't stay visible together after a
    // change of direction.
    for (Object* display :
         {display_normal, display_left, display_right, display_up, display_down}) {
        display->setActive(false);
    }
    // Stays selected when no direction matches, including for an empty word.
    Object* shown = display_normal;
    if (state == "left") {
        shown = display_left;
    } else if (state == "right") {
        shown = display_right;
    } else if (state == "up") {
        shown = display_up;
    } else if (state == "down") {
        shown = display_down;
    }
    shown->setActive(true);
}
