/*
 * Checks the totals over the four towns and how a new total of supporters is shared out among
 * them. The helpers write and read the towns in the order of BoardLayout::kTowns, so array
 * position 0 is town1 and position 3 is town4. No frames are stepped between writing and reading,
 * so growth does not disturb the numbers.
 */
#include "board/TownData.h"

#include <gtest/gtest.h>

#include <array>

#include "board/BoardFixture.h"

namespace {

// The component sits on the board object, so the reference is good only as long as the fixture
// lives.
TownData& townsOf(BoardFixture& f) {
    return *f.board->getComponent<TownData>();
}

void setTowns(BoardFixture& f, std::array<int, 4> levels, std::array<int, 4> supporters) {
    for (std::size_t i = 0; i < 4; ++i) {
        Square& town = f.square(BoardLayout::kTowns[i]);
        // Level before supporters: 3000 supporters at level 3 would be cut to 2000 if the town
        // were still at level 1.
        town.setLevel(levels[i]);
        town.setSupportPeople(supporters[i]);
    }
}

std::array<int, 4> supporters(BoardFixture& f) {
    std::array<int, 4> result{};
    for (std::size_t i = 0; i < 4; ++i) {
        result[i] = f.square(BoardLayout::kTowns[i]).supportPeople();
    }
    return result;
}

}  // namespace

TEST(TownData, SumsTheFourTowns) {
    BoardFixture f;
    TownData& towns = townsOf(f);
    EXPECT_EQ(towns.town1, &f.square(1));
    EXPECT_EQ(towns.town4, &f.square(31));
    // The supporters differ in size, so a town left out or counted twice would change 10 + 200 +
    // 3000 + 4 = 3214.
    setTowns(f, {1, 2, 3, 1}, {10, 200, 3000, 4});
    EXPECT_EQ(towns.totalSupportPeople(), 3214);
    EXPECT_EQ(towns.totalPeople(), 2000 + 3000 + 4000 + 2000);
}

TEST(TownData, SpendingAllEmptiesEveryTown) {
    BoardFixture f;
    setTowns(f, {1, 1, 1, 1}, {10, 20, 30, 40});
    townsOf(f).setTtalSupportPeople(0);
    EXPECT_EQ(supporters(f), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(townsOf(f).totalSupportPeople(), 0);
}

// The value is first limited to what the towns hold together, then dealt out from town1 on, each
// taking up to its cap. Asking 2500 of 800 gives town1 all 800; 6000 with a level 2 second town
// gives 2000, 3000, 1000 and nothing. A negative value counts as zero.
TEST(TownData, APositiveValueRefillsInTownOrderWithinCapsAndNeverGrows) {
    struct Case {
        std::array<int, 4> levels;
        std::array<int, 4> before;
        int value;
        std::array<int, 4> after;
    };
    for (const Case& c : {
             Case{{1, 1, 1, 1}, {500, 300, 0, 0}, 2500, {800, 0, 0, 0}},
             Case{{1, 1, 1, 1}, {500, 300, 0, 0}, 100, {100, 0, 0, 0}},
             Case{{1, 1, 1, 1}, {2000, 2000, 1000, 0}, 4500, {2000, 2000, 500, 0}},
             Case{{1, 2, 1, 1}, {2000, 3000, 2000, 2000}, 6000, {2000, 3000, 1000, 0}},
             Case{{1, 1, 1, 1}, {10, 10, 10, 10}, -3, {0, 0, 0, 0}},
         }) {
        BoardFixture f;
        setTowns(f, c.levels, c.before);
        townsOf(f).setTtalSupportPeople(c.value);
        EXPECT_EQ(supporters(f), c.after) << "value " << c.value;
    }
}
