#pragma once

#include "engine/base/Geometry.h"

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
    // Letters and function keys open panels and switch the window; they come after the
    // digits, which the choices read by position.
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F10,
    F11,
    F12,
    // Keyboard focus: Tab and Shift+Tab walk the buttons in reading order, the arrows
    // step to the nearest one on that side.
    Tab,
    BackTab,
    Up,
    Down,
    Left,
    Right,
    Other
};

// The key's name as a player reads it ("J", "F11"); empty for the keys without one.
const char* keyLabel(Key key);
// The name scripts use: "space", "1", "j", "f11", "shift+tab", "up"; null for Other.
const char* keyScriptName(Key key);

// One input event in design units, gathered by a backend and handed to the frame.
struct InputEvent {
    // A move carries the pointer's new place (desktop hover); off the window it is
    // outside the design area.
    enum class Kind { PointerDown, PointerUp, KeyDown, PointerMove };
    Kind kind = Kind::PointerDown;
    Vec2 point;
    Key key = Key::Other;
};
