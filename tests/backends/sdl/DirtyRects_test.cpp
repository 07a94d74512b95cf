/*
 * Checks how changed areas are merged into the few rectangles to redraw: near ones join, distant
 * ones stay apart, and everything is clipped to the output. Two helpers measure the result, one by
 * summed area and one by coverage.
 */
#include "backends/sdl/DirtyRects.h"

#include <gtest/gtest.h>

namespace {

constexpr SDL_Rect kOutput{0, 0, 1200, 800};

// Overlapping rectangles are counted twice.
std::int64_t total(const std::vector<SDL_Rect>& rects) {
    std::int64_t sum = 0;
    for (const SDL_Rect& rect : rects) {
        sum += DirtyRects::area(rect);
    }
    return sum;
}

// True only if a single rectangle holds the whole area; one covered jointly by two does not count.
bool covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& area) {
    for (const SDL_Rect& rect : rects) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&rect, &area, &both) &&
            DirtyRects::area(both) == DirtyRects::area(area)) {
            return true;
        }
    }
    return false;
}

// A step of the hero: the old and the new place overlap and become one area.
TEST(DirtyRects, OverlappingAreasBecomeOne) {
    const auto merged = DirtyRects::merge({{100, 100, 60, 60}, {103, 100, 60, 60}}, kOutput);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_TRUE(covers(merged, {100, 100, 63, 60}));
}

// The clock and the hero are far apart: drawing their bounding box would draw half the
// screen, so they stay apart.
TEST(DirtyRects, DistantAreasStayApart) {
    const std::vector<SDL_Rect> areas{{900, 40, 300, 30}, {100, 600, 60, 60}};
    const auto merged = DirtyRects::merge(areas, kOutput);
    EXPECT_EQ(merged.size(), 2u);
    EXPECT_TRUE(covers(merged, areas[0]));
    EXPECT_TRUE(covers(merged, areas[1]));
}

TEST(DirtyRects, ManyAreasAreBoundAndAllCovered) {
    std::vector<SDL_Rect> areas;
    for (int i = 0; i < 20; ++i) {
        // The remainders keep every 20-pixel square inside the output, so clipping plays no part
        // here.
        areas.push_back({i * 57 % 1100, i * 131 % 700, 20, 20});
    }
    const auto merged = DirtyRects::merge(areas, kOutput);
    EXPECT_LE(merged.size(), DirtyRects::kMostRects);
    for (const SDL_Rect& area : areas) {
        EXPECT_TRUE(covers(merged, area));
    }
}

TEST(DirtyRects, MostOfTheScreenIsTheWholeScreenAndNothingOutsideIsKept) {
    // 1000 x 700 is about 73% of the output, enough to redraw all of it.
    EXPECT_EQ(total(DirtyRects::merge({{0, 0, 1000, 700}}, kOutput)), DirtyRects::area(kOutput));
    // The first area keeps 50 x 20 pixels; the second ends at -40 and vanishes.
    const auto clipped = DirtyRects::merge({{1150, 780, 200, 200}, {-50, -50, 10, 10}}, kOutput);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_TRUE(covers(clipped, {1150, 780, 50, 20}));
    EXPECT_EQ(total(clipped), 50 * 20);
    EXPECT_TRUE(DirtyRects::merge({}, kOutput).empty());
}

}  // namespace
