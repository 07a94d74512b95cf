/*
 * Picks a layout from the window's proportions, then derives the scale and design screen, and last
 * converts the safe area's insets to design units for safeRect. Sides are floored at 1, so an
 * empty window still gives a positive scale.
 */
#include "ui/LayoutChoice.h"

#include <algorithm>

#include "ui/Theme.h"

namespace {

// An inset inside a letterbox band is kept clear by the band already.
float insetPastBand(float inset, float band, float scale) {
    // An inset of 30 over a band of 20 at scale 2 leaves 5 design units.
    return std::max(0.0f, inset - band) / scale;
}

}  // namespace

LayoutChoice LayoutChoice::forWindow(Vec2 window, Insets safeArea) {
    const float width = std::max(window.x, 1.0f);
    const float height = std::max(window.y, 1.0f);
    LayoutChoice choice;
    const float safeWidth = std::max(width - safeArea.left - safeArea.right, 1.0f);
    const float safeHeight = std::max(height - safeArea.top - safeArea.bottom, 1.0f);
    if (width >= kWideAspect * height) {
        choice.layout = "wide";
        // A window of 844 x 390 without insets takes the smaller of 0.938 and 0.848, giving a
        // screen about 995 x 460.
        choice.scale = std::min(safeWidth / kWideLeastWidth, safeHeight / kWideLeastHeight);
        choice.screen = {width / choice.scale, height / choice.scale};
    } else if (height > width) {
        choice.layout = "upright";
        // A 390 x 844 window gets scale 0.8125 and a screen about 1039 tall; at 800 x 1000 the
        // height limits the scale, leaving side bands.
        choice.scale = std::min(width / kUprightWidth, safeHeight / kUprightLeastHeight);
        choice.screen = {kUprightWidth, std::max(height / choice.scale, kUprightLeastHeight)};
    } else {
        choice.layout = "landscape";
        choice.screen = {Theme::kDesignWidth, Theme::kDesignHeight};
        choice.scale = std::min(width / choice.screen.x, height / choice.screen.y);
    }
    // A screen that fills the window leaves no band, whatever the rounding says.
    const float bandX = std::max(0.0f, (width - choice.screen.x * choice.scale) / 2);
    const float bandY = std::max(0.0f, (height - choice.screen.y * choice.scale) / 2);
    choice.safeArea = {insetPastBand(safeArea.top, bandY, choice.scale),
                       insetPastBand(safeArea.right, bandX, choice.scale),
                       insetPastBand(safeArea.bottom, bandY, choice.scale),
                       insetPastBand(safeArea.left, bandX, choice.scale)};
    return choice;
}

Rect LayoutChoice::safeRect() const {
    return {safeArea.left, safeArea.top, screen.x - safeArea.left - safeArea.right,
            screen.y - safeArea.top - safeArea.bottom};
}
