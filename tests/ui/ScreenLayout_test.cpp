#include "ui/ScreenLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "game/LoadingScreen.h"
#include "support/FullGameScreen.h"
#include "tables/GameTables.h"

namespace {

// Each anchor keeps its own point of the piece at that point of the parent, moved by x, y.
TEST(ScreenLayout, EachAnchorHoldsItsPointOfThePiece) {
    const Vec2 parent{960, 640};
    const struct {
        const char* anchor;
        Rect expected;  // a 100 x 50 piece placed with x 10, y 20
    } cases[] = {
        {"top-left", {10, 20, 100, 50}},       {"top", {440, 20, 100, 50}},
        {"top-right", {870, 20, 100, 50}},     {"left", {10, 315, 100, 50}},
        {"centre", {440, 315, 100, 50}},       {"right", {870, 315, 100, 50}},
        {"bottom-left", {10, 610, 100, 50}},   {"bottom", {440, 610, 100, 50}},
        {"bottom-right", {870, 610, 100, 50}},
    };
    for (const auto& each : cases) {
        GameTables tables = GameTables::instance();
        tables.layouts["landscape"].rows = {{"piece", each.anchor, 10, 20, 100, 50}};
        const GameTables kept = GameTables::instance();
        GameTables::install(tables);
        const Rect placed = ScreenLayout::place("piece", parent);
        GameTables::install(kept);
        EXPECT_EQ(placed.x, each.expected.x) << each.anchor;
        EXPECT_EQ(placed.y, each.expected.y) << each.anchor;
        EXPECT_EQ(placed.w, 100);
        EXPECT_EQ(placed.h, 50);
    }
}

// Rules the landscape layout keeps: every piece it places is an object of the game screen
// or the loading screen and stands there, inside the screen, and no two pressable pieces of
// the board overlap.
TEST(LandscapeLayout, EveryPlacedPieceStandsWhereTheLayoutSaysInsideTheScreen) {
    FullGameScreen game;
    Harness loading;
    LoadingScreen(game.services()).buildStep(0, loading.world());
    for (const PlacementRow& row : GameTables::instance().layouts.at("landscape").rows) {
        SCOPED_TRACE(row.name);
        const Object* object = game.harness.root().find(row.name);
        if (object == nullptr) {
            object = loading.root().find(row.name);
        }
        ASSERT_NE(object, nullptr) << "the layout places an object the screens lack";
        const Object* parent = object->parent();
        const Rect parentRect = parent != nullptr ? parent->worldRect() : Rect{0, 0, 960, 640};
        const Rect expected = ScreenLayout::placeIn(row.name, parentRect);
        const Rect actual = object->worldRect();
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.w, expected.w);
        EXPECT_EQ(actual.h, expected.h);
        EXPECT_GE(actual.x, 0);
        EXPECT_GE(actual.y, 0);
        EXPECT_LE(actual.x + actual.w, 960);
        EXPECT_LE(actual.y + actual.h, 640);
    }
}

TEST(LandscapeLayout, ThePressablePiecesOfTheBoardDoNotOverlap) {
    FullGameScreen game;
    const char* pressable[] = {"settings_but", "dice_btn", "auto_roll_btn", "menu",
                               "event_buttons"};
    for (const char* first : pressable) {
        for (const char* second : pressable) {
            if (std::string(first) >= second) {
                continue;
            }
            const Rect a = game.object(first).worldRect();
            const Rect b = game.object(second).worldRect();
            const bool apart =
                a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << first << " overlaps " << second;
        }
    }
}

}  // namespace
