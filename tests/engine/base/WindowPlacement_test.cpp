/*
 * Checks how a remembered window rectangle is fitted to the displays now present. A window with
 * enough showing stays where it was, one out of reach is centred on the first display, and one too
 * large is shrunk. The fullscreen flag is carried along, and an empty display list changes
 * nothing.
 */
#include "engine/base/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Area = WindowPlacement::Area;

// A laptop's screen with a larger one to its right, as SDL lists them: the primary first.
const std::vector<Area> kTwoDisplays = {{0, 0, 1280, 800}, {1280, -200, 1920, 1080}};

TEST(WindowPlacement, IsBroughtOntoAScreenThatExists) {
    struct Case {
        const char* what;
        Area kept;
        Area placed;
    };
    // Centring a 960x640 window on the 1280x800 primary gives x = (1280 - 960) / 2 = 160 and y =
    // (800 - 640) / 2 = 80. The two edge cases leave strips of 40 and 64 pixels showing, so the
    // least width that counts as reachable lies between them.
    const std::vector<Case> cases = {
        {"on the primary: where it was", {100, 50, 960, 640}, {100, 50, 960, 640}},
        {"on the second: where it was", {1500, 0, 960, 640}, {1500, 0, 960, 640}},
        {"across both: where it was", {900, 100, 960, 640}, {900, 100, 960, 640}},
        {"on a screen since unplugged: centred on the primary",
         {3400, 100, 960, 640},
         {160, 80, 960, 640}},
        {"above every screen: centred on the primary", {100, -2000, 960, 640}, {160, 80, 960, 640}},
        {"a sliver left on screen: too little to take hold of",
         {1280 + 1920 - 40, 100, 960, 640},
         {160, 80, 960, 640}},
        {"enough left on screen to drag back", {-960 + 64, 100, 960, 640}, {-896, 100, 960, 640}},
        {"larger than the screen it was on: shrunk to fit", {0, 0, 2000, 1200}, {0, 0, 1280, 800}},
        {"larger than the primary it goes to: fits it", {5000, 0, 1600, 1000}, {0, 0, 1280, 800}},
    };
    for (const Case& c : cases) {
        const WindowPlacement placed = WindowPlacement{c.kept, false}.onDisplays(kTwoDisplays);
        EXPECT_EQ(placed.area, c.placed)
            << c.what << ": got " << placed.area.x << "," << placed.area.y << " "
            << placed.area.width << "x" << placed.area.height;
    }
}

TEST(WindowPlacement, KeepsFullscreenAndStaysAsItIsWithNoScreenKnown) {
    const WindowPlacement kept{{9000, 9000, 960, 640}, true};
    EXPECT_TRUE(kept.onDisplays(kTwoDisplays).fullscreen);
    EXPECT_EQ(kept.onDisplays({}), kept);
}

}  // namespace
