/*
 * Checks the ring of squares twice: as pure index-to-cell arithmetic in both screen layouts, and
 * as built objects with a type, a label, an icon and a position. The chosen layout is shared state
 * behind ScreenLayout::use, so the tests that go upright switch back to landscape at their end;
 * the pixel positions expected of the built board hold for landscape.
 */
#include "board/BoardLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "board/BoardFixture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "ui/ScreenLayout.h"

TEST(BoardLayout, CornersAndEdgesSitWhereTheRingTurns) {
    using Cell = BoardLayout::Cell;
    struct Case {
        int index;
        Cell cell;
    };
    // Squares 1 to 12 run along the top, 13 to 19 down the right side, 20 to 31 back along the
    // bottom and 32 to 37 up the left side, with 38 in the top left corner. For example, 20 is one
    // step left of the corner at 19.
    for (const Case& c : {Case{38, {0, 0}}, Case{1, {1, 0}}, Case{12, {12, 0}}, Case{13, {12, 1}},
                          Case{18, {12, 6}}, Case{19, {12, 7}}, Case{20, {11, 7}}, Case{31, {0, 7}},
                          Case{32, {0, 6}}, Case{37, {0, 1}}}) {
        EXPECT_EQ(BoardLayout::cellOf(c.index), c.cell) << "square " << c.index;
    }
    // Upright the ring turns at 7, 19, 26 and 38: the castle keeps its far corner.
    ScreenLayout::use("upright", {480, 1039});
    for (const Case& c :
         {Case{38, {0, 0}}, Case{1, {1, 0}}, Case{7, {7, 0}}, Case{8, {7, 1}}, Case{19, {7, 12}},
          Case{20, {6, 12}}, Case{26, {0, 12}}, Case{27, {0, 11}}, Case{37, {0, 1}}}) {
        EXPECT_EQ(BoardLayout::cellOf(c.index), c.cell) << "upright square " << c.index;
    }
    ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen);
}

// In each layout's shape: 13 x 8 in landscape, 8 x 13 upright.
TEST(BoardLayout, SquaresFormAClosedRingOfNeighboursOnTheGridBorder) {
    for (const char* layout : {"landscape", "upright"}) {
        SCOPED_TRACE(layout);
        ScreenLayout::use(layout, {480, 1039});
        const BoardLayout::Grid grid = BoardLayout::grid();
        std::set<std::pair<int, int>> used;
        for (int index = 1; index <= Square::kSquareCount; ++index) {
            const BoardLayout::Cell cell = BoardLayout::cellOf(index);
            // The modulo closes the ring: 38 % 38 + 1 = 1, while 12 % 38 + 1 = 13.
            const BoardLayout::Cell next = BoardLayout::cellOf(index % Square::kSquareCount + 1);
            // A column and row distance of 1 in total rules out diagonal neighbours as well as
            // gaps.
            EXPECT_EQ(std::abs(cell.column - next.column) + std::abs(cell.row - next.row), 1)
                << "square " << index << " and the next one touch";
            EXPECT_TRUE(cell.column == 0 || cell.column == grid.columns - 1 || cell.row == 0 ||
                        cell.row == grid.rows - 1);
            // insert reports false in `second` for a cell that is already taken, so two squares on
            // one cell fail here.
            EXPECT_TRUE(used.insert({cell.column, cell.row}).second) << "square " << index;
        }
        // The border of a 13 x 8 grid has exactly 38 cells: the ring fills it.
        EXPECT_EQ(used.size(), 38u);
    }
    ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen);
}

TEST(BoardLayout, BuiltSquaresCarryTheirTypeNameAndIcon) {
    BoardFixture f;
    std::map<std::string, int> counts;
    for (int index = 1; index <= Square::kSquareCount; ++index) {
        const Square& square = f.square(index);
        const std::string name = Square::objectName(index);
        EXPECT_EQ(square.type(), BoardLayout::typeOf(index)) << name;
        const Label* typeLabel = square.object().find(name + "_type")->getComponent<Label>();
        EXPECT_EQ(typeLabel->text(), square.type());
        EXPECT_EQ(square.object().find(name + "_icon")->getComponent<Image>()->picture(),
                  "square/" + square.type());
        const Rect tile = square.object().worldRect();
        const BoardLayout::Cell cell = BoardLayout::cellOf(index);
        // Cells are 72 px wide and high, and the grid starts at (12, 60). Square 13 in cell (12,
        // 1) is thus centred at 12 + 864 + 36 = 912 and 60 + 72 + 36 = 168.
        EXPECT_NEAR(tile.x + tile.w / 2, 12 + 72 * cell.column + 36, 0.01) << name;
        EXPECT_NEAR(tile.y + tile.h / 2, 60 + 72 * cell.row + 36, 0.01) << name;
        ++counts[square.type()];
    }
    for (const int town : BoardLayout::kTowns) {
        EXPECT_EQ(f.square(town).type(), "基地") << "town " << town;
    }
    EXPECT_EQ(counts["基地"], 4);
    EXPECT_EQ(counts["魔王城堡"], 1);
    EXPECT_EQ(counts["传送门"], 1);
    // The size is checked before the loop below, because operator[] on the map inserts a missing
    // name and would raise the count.
    EXPECT_EQ(counts.size(), 12u) << "every square type of the event table is on the board";
    for (const char* monsters : {"副本", "平原", "草原", "海边", "树林"}) {
        EXPECT_GT(counts[monsters], 0) << monsters;
    }
}

TEST(BoardLayout, EveryPortLiesNextToTheSeaShore) {
    // Guards against a board without ports, on which the loop would check nothing and still pass.
    bool anyPort = false;
    for (int index = 1; index <= Square::kSquareCount; ++index) {
        if (BoardLayout::typeOf(index) != "港口") {
            continue;
        }
        anyPort = true;
        // The ring wraps backwards too: the square before 1 is 38.
        const int before = index == 1 ? Square::kSquareCount : index - 1;
        const int after = index % Square::kSquareCount + 1;
        EXPECT_TRUE(BoardLayout::typeOf(before) == "海边" || BoardLayout::typeOf(after) == "海边")
            << "port at " << index;
    }
    EXPECT_TRUE(anyPort);
}
