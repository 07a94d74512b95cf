#include "ui/LayoutChoice.h"

#include <gtest/gtest.h>

#include "ui/ScreenLayout.h"

namespace {

// The layout and design screen each window shape takes, and how many window units a design
// unit is: landscape keeps 960 x 640 and letterboxes; upright is 480 wide and as tall as the
// window, but at least the upright screen's least height; wide, twice as wide as tall or
// more, takes the window's shape with the wide screen's least size just inside it.
TEST(LayoutChoice, EachWindowShapeTakesItsLayoutAndDesignScreen) {
    const struct {
        Vec2 window;
        const char* layout;
        Vec2 screen;
        float scale;
    } cases[] = {
        {{960, 640}, "landscape", {960, 640}, 1},
        {{1920, 1280}, "landscape", {960, 640}, 2},
        {{844, 390}, "wide", {844 / (390.0f / 460), 460}, 390.0f / 460},
        {{2000, 400}, "wide", {2000 / (400.0f / 460), 460}, 400.0f / 460},
        {{1800, 900}, "wide", {1800 / (900.0f / 460), 460}, 900.0f / 460},
        {{1920, 1080}, "landscape", {960, 640}, 1080.0f / 640},
        {{640, 427}, "landscape", {960, 640}, 640.0f / 960},
        {{640, 640}, "landscape", {960, 640}, 640.0f / 960},
        {{390, 844}, "upright", {480, 844 / 0.8125f}, 0.8125f},
        {{360, 780}, "upright", {480, 1040}, 0.75f},
        {{412, 915}, "upright", {480, 915 / (412.0f / 480)}, 412.0f / 480},
        // Squatter than the upright screen: as tall as it needs, bands at the sides.
        {{768, 1024}, "upright", {480, 880}, 1024.0f / 880},
        {{375, 667}, "upright", {480, 880}, 667.0f / 880},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.window.x) + "x" + std::to_string(each.window.y));
        const LayoutChoice choice = LayoutChoice::forWindow(each.window);
        EXPECT_EQ(choice.layout, each.layout);
        EXPECT_FLOAT_EQ(choice.screen.x, each.screen.x);
        EXPECT_FLOAT_EQ(choice.screen.y, each.screen.y);
        EXPECT_FLOAT_EQ(choice.scale, each.scale);
        // The design screen fits the window, filling it along one side at least.
        EXPECT_LE(choice.screen.x * choice.scale, each.window.x + 0.01f);
        EXPECT_LE(choice.screen.y * choice.scale, each.window.y + 0.01f);
        const std::string layout = choice.layout;
        EXPECT_GE(choice.screen.y, layout == "upright" ? LayoutChoice::kUprightLeastHeight
                                   : layout == "wide"  ? LayoutChoice::kWideLeastHeight
                                                       : 640);
    }
}

// A notch and a home bar take design units off the screen's edges, in the choice's scale;
// upright keeps its least height inside them, and an inset a letterbox band already covers
// takes nothing.
TEST(LayoutChoice, TheSafeAreaIsKeptClearInDesignUnits) {
    const struct {
        const char* what;
        Vec2 window;
        Insets insets;  // window units
    } cases[] = {
        {"an upright phone with a notch and a home bar", {390, 844}, {47, 0, 34, 0}},
        {"an upright phone with a home bar only", {360, 780}, {0, 0, 20, 0}},
        {"a landscape phone with its notch at the side", {844, 390}, {0, 47, 21, 47}},
        {"a landscape window: the notch lies in the band", {1600, 900}, {0, 47, 21, 47}},
        {"a landscape window with a bar along its top", {960, 640}, {24, 0, 0, 0}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const LayoutChoice choice = LayoutChoice::forWindow(each.window, each.insets);
        const float bandX = (each.window.x - choice.screen.x * choice.scale) / 2;
        const float bandY = (each.window.y - choice.screen.y * choice.scale) / 2;
        // Each safe edge, back in window units, lies on or inside the window's safe edge.
        const Rect safe = choice.safeRect();
        EXPECT_GE(bandX + safe.x * choice.scale, each.insets.left - 0.01f);
        EXPECT_GE(bandY + safe.y * choice.scale, each.insets.top - 0.01f);
        EXPECT_LE(bandX + (safe.x + safe.w) * choice.scale,
                  each.window.x - each.insets.right + 0.01f);
        EXPECT_LE(bandY + (safe.y + safe.h) * choice.scale,
                  each.window.y - each.insets.bottom + 0.01f);
        if (choice.layout == "upright") {
            EXPECT_GE(safe.h, LayoutChoice::kUprightLeastHeight - 0.01f);
        }
        if (choice.layout == "wide") {
            EXPECT_GE(safe.w, LayoutChoice::kWideLeastWidth - 0.01f);
            EXPECT_GE(safe.h, LayoutChoice::kWideLeastHeight - 0.01f);
        }
    }
    const LayoutChoice landscape = LayoutChoice::forWindow({1600, 900}, {0, 47, 21, 47});
    EXPECT_EQ(landscape.safeArea.left, 0) << "the band is 120 wide, wider than the notch";
    EXPECT_FLOAT_EQ(landscape.safeArea.bottom, 21 / landscape.scale) << "no band under it";
    const LayoutChoice turned = LayoutChoice::forWindow({844, 390}, {0, 47, 21, 47});
    EXPECT_NEAR(turned.safeArea.left, 47 / turned.scale, 0.01);
    EXPECT_NEAR(turned.safeArea.bottom, 21 / turned.scale, 0.01);
    const LayoutChoice notched = LayoutChoice::forWindow({390, 844}, {47, 0, 34, 0});
    EXPECT_FLOAT_EQ(notched.safeArea.top, 47 / notched.scale);
    EXPECT_FLOAT_EQ(notched.safeArea.bottom, 34 / notched.scale);
}

// A piece placed on the screen keeps to its edge of the safe area; a piece placed inside a
// parent is not moved by it.
TEST(LayoutChoice, ScreenPiecesStandInsideTheSafeArea) {
    LayoutChoice choice = LayoutChoice::forWindow({960, 640}, {24, 0, 30, 0});
    ScreenLayout::use(choice);
    const Rect statusBar = ScreenLayout::place("status_bar");
    const Rect dice = ScreenLayout::place("dice_btn");
    const Rect inBar = ScreenLayout::place("level_txt", {statusBar.w, statusBar.h});
    ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen);
    EXPECT_EQ(statusBar.y, ScreenLayout::place("status_bar").y + 24);
    EXPECT_EQ(dice.y, ScreenLayout::place("dice_btn").y - 30);
    EXPECT_EQ(inBar.y, ScreenLayout::place("level_txt", {statusBar.w, statusBar.h}).y);
}

}  // namespace
