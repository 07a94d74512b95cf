#pragma once

#include "platform/Geometry.h"

enum class Key {
    Space,
    Enter,
    Escape,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Other
};

// One input event in design units, gathered by a backend and handed to the frame.
struct InputEvent {
    // A move carries the pointer's new place (desktop hover); off the window it is
    // outside the design area.
    enum class Kind { PointerDown, PointerUp, KeyDown, PointerMove };
    Kind kind = Kind::PointerDown;
    Vec2 point;
    Key key = Key::Other;
};
