#include "ui/ScreenLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/Square.h"
#include "engine/scene/Object.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/store/Store.h"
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

// A placement is kept by where its name's characters lie: it still follows the name held
// there, the layout chosen and the tables installed.
TEST(ScreenLayout, AKeptPlacementFollowsTheNameTheLayoutAndTheTables) {
    const Vec2 parent{960, 640};
    const GameTables kept = GameTables::instance();
    GameTables first = kept;
    first.layouts["landscape"].rows = {{"piece_a", "top-left", 1, 0, 10, 10},
                                       {"piece_b", "top-left", 2, 0, 10, 10}};
    first.layouts["upright"].rows = {{"piece_a", "top-left", 3, 0, 10, 10}};
    GameTables second = first;
    second.layouts["landscape"].rows = {{"piece_a", "top-left", 4, 0, 10, 10}};
    GameTables::install(first);
    ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen);

    std::string name = "piece_a";
    const char* const where = name.data();
    EXPECT_EQ(ScreenLayout::place(name, parent).x, 1);
    GameTables::install(second);
    EXPECT_EQ(ScreenLayout::place(name, parent).x, 4) << "new tables";
    GameTables::install(first);
    EXPECT_EQ(ScreenLayout::place(name, parent).x, 1);
    name[6] = 'b';
    ASSERT_EQ(name.data(), where);
    EXPECT_EQ(ScreenLayout::place(name, parent).x, 2) << "another name at the same place";
    name[6] = 'a';
    EXPECT_EQ(ScreenLayout::place(name, parent).x, 1);
    ScreenLayout::use("upright", ScreenLayout::kLandscapeScreen);
    EXPECT_EQ(ScreenLayout::place(name, parent).x, 3) << "another layout";

    GameTables::install(kept);
    ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen);
}

// The hint's step whose spot a layout row names, or none.
std::optional<std::size_t> hintStepNamed(const std::string& name) {
    for (std::size_t step = 0; step < FirstStartHint::kStepCount; ++step) {
        if (FirstStartHint::kSteps[step].spot == name) {
            return step;
        }
    }
    return std::nullopt;
}

// Rules every layout keeps: every piece it places for the game screen is an object of it
// (or a spot, named "..._spot", where one moves to: the first start hint's steps among
// them) and stands there, inside the screen.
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
        // A grid's gap row and the smallest text's size place no object of their own.
        if (row.name.ends_with("_gap") || row.name == "smallest_panel_text") {
            continue;
        }
        if (const std::optional<std::size_t> step = hintStepNamed(row.name)) {
            hintSteps.emplace_back(*step, ScreenLayout::place(row.name));
            continue;
        }
        if (row.name.ends_with("_spot")) {
            // A place a piece moves to, not an object: it lies inside the screen too.
            const Rect spot = ScreenLayout::place(row.name);
            EXPECT_EQ(game.harness.root().find(row.name), nullptr) << "a spot names no object";
            EXPECT_GE(spot.x, 0);
            EXPECT_GE(spot.y, 0);
            EXPECT_LE(spot.x + spot.w, screen.x);
            EXPECT_LE(spot.y + spot.h, screen.y);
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

// Wide at a phone's shape held sideways and on a window too narrow for 480 units of height.
TEST(WideLayout, EveryPlacedPieceStandsWhereTheLayoutSaysInsideTheScreen) {
    expectEveryPlacedPieceWhereTheLayoutSays("wide", {1039, 480});
    expectEveryPlacedPieceWhereTheLayoutSays("wide", {LayoutChoice::kWideLeastWidth, 552});
}

// Held sideways the ring keeps landscape's 13 x 8 shape, in tiles a thumb can tell apart;
// what stands inside it covers no square, and the menu and the dice stand beside it.
TEST(WideLayout, TheRingHoldsTheStoryAndTheColumnBesideItHoldsTheMenuAndTheDice) {
    const LayoutChoice choice = LayoutChoice::forWindow({844, 390}, {0, 47, 21, 47});
    ScreenLayout::use(choice);
    FullGameScreen game(Store::inMemory(), true);
    const Rect ring = game.object("ChessBoard").worldRect();
    EXPECT_FLOAT_EQ(ring.w / 13, ring.h / 8) << "square tiles on a 13 x 8 grid";
    EXPECT_GE(ring.w / 13 * choice.scale, 44) << "a tile of 44 CSS px at least";
    std::vector<Rect> squares;
    for (int index = 1; index <= Square::kSquareCount; ++index) {
        squares.push_back(game.object(Square::objectName(index)).worldRect());
    }
    auto apart = [](const Rect& a, const Rect& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    for (const char* inside : {"status_bar", "equipment", "story_panel", "event_buttons",
                               SimulatedAdsService::kBannerPlace, "msg_parent"}) {
        SCOPED_TRACE(inside);
        const Rect at = game.object(inside).worldRect();
        EXPECT_GE(at.x, ring.x);
        EXPECT_LE(at.x + at.w, ring.x + ring.w);
        for (const Rect& square : squares) {
            EXPECT_TRUE(apart(at, square)) << "covers a square";
        }
    }
    for (const char* beside : {"menu", "dice_btn", "auto_roll_btn", "settings_but"}) {
        SCOPED_TRACE(beside);
        EXPECT_GE(game.object(beside).worldRect().x, ring.x + ring.w);
    }
    ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen);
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
