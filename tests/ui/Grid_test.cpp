#include "ui/Grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CellCase {
    int index;
    Rect expected;
};

// Three to a row, 100 apart, rows 50 apart, from a first cell at (20, 60).
TEST(Grid, CountsCellsRowByRowFromTheFirst) {
    const Grid grid{{20, 60, 90, 40}, 100, 50, 3};
    const std::vector<CellCase> cases = {
        {0, {20, 60, 90, 40}},  {1, {120, 60, 90, 40}},  {2, {220, 60, 90, 40}},
        {3, {20, 110, 90, 40}}, {5, {220, 110, 90, 40}}, {7, {120, 160, 90, 40}},
    };
    for (const CellCase& c : cases) {
        const Rect cell = grid.cell(c.index);
        EXPECT_EQ(cell.x, c.expected.x) << "cell " << c.index;
        EXPECT_EQ(cell.y, c.expected.y) << "cell " << c.index;
        EXPECT_EQ(cell.w, c.expected.w) << "cell " << c.index;
        EXPECT_EQ(cell.h, c.expected.h) << "cell " << c.index;
    }
}

TEST(Grid, PlacesAColumnAndRowDirectlyForListsThatFillByColumn) {
    const Grid grid{{0, 0, 200, 30}, 220, 34};
    const Rect cell = grid.at(1, 4);
    EXPECT_EQ(cell.x, 220);
    EXPECT_EQ(cell.y, 136);
    EXPECT_EQ(cell.w, 200);
    EXPECT_EQ(cell.h, 30);
}

// Four cards of 200 over 860: the outer two touch the ends, the gaps between are all 20.
TEST(Grid, SpreadsARowFromEndToEndWithEqualGaps) {
    const Grid row = Grid::rowAcross({20, 92, 200, 270}, 860, 4);
    const std::vector<float> lefts = {20, 240, 460, 680};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row.cell(i).x, lefts[static_cast<std::size_t>(i)]) << "card " << i;
        EXPECT_EQ(row.cell(i).y, 92) << "card " << i;
    }
    EXPECT_EQ(row.cell(3).x + row.cell(3).w, 20 + 860) << "the last card ends at the row's end";
    // One cell has no gap to spread: it stays at the start, and a second row is not made.
    EXPECT_EQ(Grid::rowAcross({20, 92, 200, 270}, 860, 1).cell(0).x, 20);
}

TEST(Grid, StacksAColumnWithTheGapBetweenCells) {
    const Grid column = Grid::column({0, 10, 600, 108}, 10);
    EXPECT_EQ(column.cell(0).y, 10);
    EXPECT_EQ(column.cell(1).y, 128);
    EXPECT_EQ(column.cell(2).y, 246);
    EXPECT_EQ(column.cell(2).x, 0);
}

// A frame and its first cell: as many columns as fit, the outer cells at the frame's sides.
TEST(Grid, FillsAFrameWithAsManyColumnsAsFit) {
    const struct {
        Vec2 frame;
        Rect first;
        int count;
        int columns;
        Rect last;  // the count-th cell
    } cases[] = {
        {{560, 256}, {0, 0, 104, 36}, 30, 5, {456, 220, 104, 36}},
        {{580, 344}, {0, 0, 280, 108}, 6, 2, {300, 236, 280, 108}},
        {{440, 470}, {0, 0, 214, 110}, 6, 2, {226, 360, 214, 110}},
        // Exactly three cells wide holds three; a frame narrower than a cell still holds one.
        {{300, 100}, {0, 0, 100, 100}, 3, 3, {200, 0, 100, 100}},
        {{80, 250}, {0, 0, 100, 50}, 3, 1, {0, 200, 100, 50}},
        // The first cell may stand in from the frame's top left.
        {{210, 90}, {10, 10, 100, 40}, 4, 2, {110, 50, 100, 40}},
    };
    for (const auto& each : cases) {
        const Grid grid = Grid::filling(each.frame, each.first, each.count);
        const Rect last = grid.cell(each.count - 1);
        EXPECT_EQ(grid.columns, each.columns) << each.frame.x;
        EXPECT_EQ(last.x, each.last.x) << each.frame.x;
        EXPECT_EQ(last.y, each.last.y) << each.frame.x;
        EXPECT_EQ(last.w, each.last.w) << each.frame.x;
        EXPECT_EQ(last.h, each.last.h) << each.frame.x;
        EXPECT_EQ(grid.cell(0).x, each.first.x);
        EXPECT_EQ(grid.cell(0).y, each.first.y);
    }
}

}  // namespace
