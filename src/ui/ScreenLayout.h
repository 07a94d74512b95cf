#pragma once

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "ui/LayoutChoice.h"
#include "ui/Theme.h"

// The placements of the game's screens, from the layout data
// (assets/data/layout/<layout>/): the screen code asks where a named piece goes instead of
// typing its rect. Screens are built in one layout at a time, on a design screen of that
// layout's size.
class ScreenLayout {
public:
    static constexpr Vec2 kLandscapeScreen{Theme::kDesignWidth, Theme::kDesignHeight};

    // Builds from now on take their placements from `layout` (a folder under layout/), on a
    // design screen of `screen`'s size. A piece that layout does not place yet is placed as
    // the landscape layout places it.
    static void use(std::string layout, Vec2 screen);
    // The same, with the safe area the choice keeps clear of.
    static void use(const LayoutChoice& choice);
    static const std::string& layoutName();
    static Vec2 screen();
    // The design screen as a rect at the origin: where backdrops and overlays go.
    static Rect wholeScreen();

    // The screen less its safe area: where the pieces placed on the screen stand.
    static Rect safeRect();

    // The named piece's rect on the screen, inside its safe area.
    static Rect place(std::string_view name);
    // The named piece's rect inside a parent of `parent`'s size.
    static Rect place(std::string_view name, Vec2 parent);
    // The named piece's rect, in the screen's coordinates, inside `parentRect`.
    static Rect placeIn(std::string_view name, Rect parentRect);
};
