#include "backends/sdl/DrawList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SDL_Rect kOutput{0, 0, 960, 640};

DrawList::Op fill(float x, float y, float w, float h, Uint8 red = 200) {
    DrawList::Op op;
    op.kind = DrawList::Op::Kind::Fill;
    op.color = {red, 40, 40, 255};
    op.rects[0] = {x, y, w, h};
    op.clip = kOutput;
    return op;
}

DrawList listOf(const std::vector<DrawList::Op>& ops) {
    DrawList list;
    for (const DrawList::Op& op : ops) {
        list.add(op);
    }
    return list;
}

bool anyTouches(const std::vector<SDL_Rect>& areas, const SDL_Rect& pixel) {
    for (const SDL_Rect& area : areas) {
        if (SDL_HasIntersection(&area, &pixel)) {
            return true;
        }
    }
    return false;
}

TEST(DrawList, TheSameCallsChangeNothing) {
    const std::vector<DrawList::Op> ops{fill(0, 0, 960, 640), fill(10, 10, 50, 50),
                                        fill(10, 10, 50, 50), fill(300, 200, 80, 20)};
    EXPECT_TRUE(DrawList::changedAreas(listOf(ops), listOf(ops)).empty());
}

// A moved tile marks where it was and where it is, and nothing far from either.
TEST(DrawList, AMovedCallMarksItsOldAndNewPlace) {
    const DrawList before = listOf({fill(0, 0, 960, 640), fill(100, 100, 50, 50)});
    const DrawList after = listOf({fill(0, 0, 960, 640), fill(103, 100, 50, 50)});
    const auto areas = DrawList::changedAreas(before, after);
    EXPECT_TRUE(anyTouches(areas, {100, 120, 1, 1}));
    EXPECT_TRUE(anyTouches(areas, {152, 120, 1, 1}));
    EXPECT_FALSE(anyTouches(areas, {500, 400, 1, 1}));
}

// Two overlapping calls that swap places change the pixels they share, though both are
// still drawn: order counts.
TEST(DrawList, CallsThatSwapOrderAreChanged) {
    const DrawList::Op red = fill(100, 100, 60, 60, 250);
    const DrawList::Op dark = fill(130, 130, 60, 60, 20);
    const auto areas = DrawList::changedAreas(listOf({red, dark}), listOf({dark, red}));
    EXPECT_TRUE(anyTouches(areas, {140, 140, 1, 1}));
}

// A message added in the middle of the tree shifts every later call; only the new one
// and what it covers count as changed.
TEST(DrawList, AnInsertedCallMarksOnlyItself) {
    std::vector<DrawList::Op> ops;
    for (int i = 0; i < 20; ++i) {
        ops.push_back(fill(static_cast<float>(i) * 45, 0, 40, 40));
    }
    std::vector<DrawList::Op> withMessage = ops;
    withMessage.insert(withMessage.begin() + 5, fill(400, 300, 160, 40, 90));
    const auto areas = DrawList::changedAreas(listOf(ops), listOf(withMessage));
    EXPECT_TRUE(anyTouches(areas, {450, 310, 1, 1}));
    EXPECT_FALSE(anyTouches(areas, {20, 20, 1, 1}));
    EXPECT_FALSE(anyTouches(areas, {800, 20, 1, 1}));
}

// A call that vanishes, or one that only changes colour, marks its place; what a clip
// hides is never drawn, so it cannot mark anything.
TEST(DrawList, VanishedRecolouredAndClippedCalls) {
    const DrawList before =
        listOf({fill(0, 0, 960, 640), fill(10, 10, 20, 20), fill(600, 10, 20, 20)});
    const DrawList after = listOf({fill(0, 0, 960, 640), fill(600, 10, 20, 20, 90)});
    const auto areas = DrawList::changedAreas(before, after);
    EXPECT_TRUE(anyTouches(areas, {15, 15, 1, 1}));
    EXPECT_TRUE(anyTouches(areas, {605, 15, 1, 1}));

    DrawList::Op hidden = fill(100, 500, 40, 40);
    hidden.clip = {0, 0, 960, 100};
    EXPECT_TRUE(listOf({hidden}).ops().empty());
}

}  // namespace
