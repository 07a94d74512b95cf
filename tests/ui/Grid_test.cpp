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

}  // namespace
