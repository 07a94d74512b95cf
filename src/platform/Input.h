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
    enum class Kind { PointerDown, PointerUp, KeyDown };
    Kind kind = Kind::PointerDown;
    Vec2 point;
    Key key = Key::Other;
};
