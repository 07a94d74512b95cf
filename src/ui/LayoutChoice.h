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
// squatter window letterboxes). One at least twice as wide as tall (a phone turned on its
// side) takes wide: the window's shape, scaled so that the wide game screen just fits inside
// the safe area, which shows its text as large as upright does.
struct LayoutChoice {
    static constexpr float kUprightWidth = 480;
    // The status bar (92) over the ring's 13 rows of 60, which holds the rest.
    static constexpr float kUprightLeastHeight = 880;
    // The status column beside the ring's 13 x 8 tiles of 56, and the ring's height.
    static constexpr float kWideLeastWidth = 900;
    static constexpr float kWideLeastHeight = 460;
    static constexpr float kWideAspect = 2;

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
