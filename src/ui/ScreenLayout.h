#pragma once

#include <string_view>

#include "engine/base/Geometry.h"
#include "ui/Theme.h"

// The placements of the game's screens, from the layout data (assets/data/layout/<layout>/): the screen
// code asks where a named piece goes instead of typing its rect.
class ScreenLayout {
public:
    static constexpr Vec2 kScreen{Theme::kDesignWidth, Theme::kDesignHeight};

    // The named piece's rect inside a parent of `parent`'s size.
    static Rect place(std::string_view name, Vec2 parent = kScreen);
    // The named piece's rect, in the screen's coordinates, inside `parentRect`.
    static Rect placeIn(std::string_view name, Rect parentRect);
};
