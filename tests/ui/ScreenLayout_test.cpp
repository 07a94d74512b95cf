#include "ui/ScreenLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "support/FullGameScreen.h"
#include "tables/GameTables.h"
#include "ui/FirstStartHint.h"
#include "ui/LayoutChoice.h"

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

// The hint's box at the step whose text names a layout row, or none.
std::optional<std::size_t> hintStepNamed(const std::string& name) {
    for (std::size_t step = 0; step < FirstStartHint::kStepCount; ++step) {
        if (FirstStartHint::kSteps[step].textName == name) {
            return step;
        }
    }
    return std::nullopt;
}

// Rules every layout keeps: every piece it places for the game screen is an object of it
// (or a step of the first start's hint) and stands there, inside the screen.
void expectEveryPlacedPieceWhereTheLayoutSays(const std::string& layout, Vec2 screen) {
    ScreenLayout::use(layout, screen);
    FullGameScreen game(Store::inMemory(), true);
    std::vector<std::pair<std::size_t, Rect>> hintSteps;
    const LayoutTable& table = GameTables::instance().layouts.at(layout);
    for (std::size_t at = 0; at < table.rows.size(); ++at) {
        const PlacementRow& row = table.rows[at];
        SCOPED_TRACE(row.name);
        // The loading screen's pieces are the other screen's.
        if (table.rowFiles[at].filename() == "loading.tsv") {
            continue;
        }
        if (const std::optional<std::size_t> step = hintStepNamed(row.name)) {
            hintSteps.emplace_back(*step, ScreenLayout::place(row.name));
            continue;
        }
        const Object* object = game.harness.root().find(row.name);
        ASSERT_NE(object, nullptr) << "the layout places an object the screen lacks";
        const Object* parent = object->parent();
        const Rect parentRect =
            parent != nullptr ? parent->worldRect() : Rect{0, 0, screen.x, screen.y};
        const Rect expected = ScreenLayout::placeIn(row.name, parentRect);
        const Rect actual = object->worldRect();
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.w, expected.w);
        EXPECT_EQ(actual.h, expected.h);
        EXPECT_GE(actual.x, 0);
        EXPECT_GE(actual.y, 0);
        EXPECT_LE(actual.x + actual.w, screen.x);
        EXPECT_LE(actual.y + actual.h, screen.y);
    }
    // The hint walks its steps, its box where the layout places each.
    std::sort(hintSteps.begin(), hintSteps.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(hintSteps.size(), FirstStartHint::kStepCount);
    for (const auto& [step, expected] : hintSteps) {
        SCOPED_TRACE("hint step " + std::to_string(step + 1));
        const Rect actual = game.object("first_hint").worldRect();
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.w, expected.w);
        EXPECT_EQ(actual.h, expected.h);
        game.click("first_hint_next");
    }
    ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen);
}

TEST(LandscapeLayout, EveryPlacedPieceStandsWhereTheLayoutSaysInsideTheScreen) {
    expectEveryPlacedPieceWhereTheLayoutSays("landscape", ScreenLayout::kLandscapeScreen);
}

// Upright at a phone's shape and on the squattest upright screen.
TEST(UprightLayout, EveryPlacedPieceStandsWhereTheLayoutSaysInsideTheScreen) {
    expectEveryPlacedPieceWhereTheLayoutSays("upright", {480, 1039});
    expectEveryPlacedPieceWhereTheLayoutSays("upright", {480, LayoutChoice::kUprightLeastHeight});
}

// Wide at a turned phone's shape and at the least wide screen.
TEST(WideLayout, EveryPlacedPieceStandsWhereTheLayoutSaysInsideTheScreen) {
    expectEveryPlacedPieceWhereTheLayoutSays("wide", {995, 460});
    expectEveryPlacedPieceWhereTheLayoutSays(
        "wide", {LayoutChoice::kWideLeastWidth, LayoutChoice::kWideLeastHeight});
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
