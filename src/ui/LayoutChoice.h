#pragma once

#include <string>

#include "engine/base/Geometry.h"

// Edges of a window that the game's pieces keep clear of (a notch, a home bar), in the
// window's units or, once chosen, in design units.
struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
};

// Which layout the screens are built in for a window, and on what design screen. A window
// wider than tall takes landscape's 960 x 640, letterboxed as ever. A taller one takes
// upright: 480 wide and as tall as the window's shape asks, so it fills the window with no
// bands, but never shorter than the upright game screen needs inside the safe area (a
// squatter window letterboxes). A phone held sideways (a window too short for landscape
// to show its units as large as upright's on a 390 px phone, and at least 1.6 times as
// wide as tall) takes wide: 480 tall and as wide as the window, filling it, but never
// smaller inside the safe area than the wide game screen needs. A small desktop window
// (640 x 427) is squatter than that and keeps landscape.
struct LayoutChoice {
    static constexpr float kUprightWidth = 480;
    // The status bar (92) over the ring's 13 rows of 60, which holds the rest.
    static constexpr float kUprightLeastHeight = 880;

    static constexpr float kWideHeight = 480;
    // The ring's 13 columns of 56 and the column of the menu and the dice beside it.
    static constexpr float kWideLeastWidth = 920;
    // The ring's 8 rows of 56.
    static constexpr float kWideLeastHeight = 448;
    // Upright's window units per design unit on a 390 px wide phone: a landscape window
    // that would show its units smaller than that is a phone's.
    static constexpr float kPhoneScale = 390.0f / kUprightWidth;
    static constexpr float kWideLeastAspect = 1.6f;

    std::string layout;
    Vec2 screen;
    // Window units per design unit.
    float scale = 1;
    // The safe area's insets on the design screen; a letterbox band already keeps clear.
    Insets safeArea;

    // `window` and `safeArea` in the same units: CSS pixels in a browser, window pixels on
    // a desktop.
    static LayoutChoice forWindow(Vec2 window, Insets safeArea = {});
    // The design screen less the safe area's insets.
    Rect safeRect() const;
};
