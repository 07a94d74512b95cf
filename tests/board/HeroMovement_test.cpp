/*
 * Walks the hero round the ring of 38 squares on a whole board driven by simulated frames. roll()
 * forces a dice number, steps frames and gathers the squares entered into a Walk, while the
 * fixture's counts of rolls and finished walks tell it where the walk begins and ends. The tests
 * then compare that path with the calendar in the hero record and the store. Day and square are
 * checked apart, because a walk moves both but placing moves only the hero.
 */
#include "board/HeroMovement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/BoardFixture.h"
#include "engine/widgets/Label.h"

namespace {

// A binary fraction, so that sums of frames hit the half-second moves exactly.
constexpr double kFrame = 1.0 / 64.0;

struct Walk {
    // Each square entered, with the picture the hero showed walking into it.
    std::vector<std::pair<int, std::string>> path;
    double seconds = 0;  // from the dice's step hook to the end of the walk
};

// Rolls the forced number and steps frames until a second after the walk has ended.
Walk roll(BoardFixture& f, int forced) {
    Walk walk;
    // Both counts are taken before the roll, so the loop below reacts to this roll alone even if
    // the fixture has recorded earlier ones.
    const int rollsBefore = f.rolls;
    const std::size_t walksBefore = f.walksEndedOn.size();
    f.dice->forceNextRoll(forced);
    f.dice->roll();
    // Only a change of square adds to the path, so the square the hero starts on is left out: a 3
    // rolled on square 10 gives 11, 12, 13.
    const Square* last = f.movement->currentSquare();
    int afterEnd = 0;
    // Stops 64 frames, one second, after the walk has ended, which leaves time for a surplus step
    // or a second ending to show. The bound of 64 * 60 frames, a simulated minute, keeps a walk
    // that never ends from hanging the test.
    for (int frame = 0; frame < 64 * 60 && afterEnd < 64; ++frame) {
        f.game.harness().frame(kFrame);
        const bool ended = f.walksEndedOn.size() > walksBefore;
        // The frame in which the end is first seen is not added, so the callers allow a tolerance
        // of one frame.
        if (f.rolls > rollsBefore && !ended) {
            walk.seconds += kFrame;
        }
        afterEnd += ended ? 1 : 0;
        if (f.movement->currentSquare() != last) {
            last = f.movement->currentSquare();
            walk.path.emplace_back(last->index(), f.facing());
        }
    }
    return walk;
}

BoardFixture onDay(int year, int month, int day) {
    return BoardFixture([=](Store& store) {
        store.setInt("YEAR", year);
        store.setInt("MONTH", month);
        store.setInt("DAY", day);
    });
}

}  // namespace

TEST(HeroFacing, TheRingsFourSidesGiveFourDirections) {
    struct Case {
        int index;
        const char* facing;
    };
    // The cases are the first and last square of each side: 1 to 12, 13 to 19, 20 to 31 and 32 to
    // 38, so an edge that slips by one square is caught.
    for (const Case& c : {Case{1, "right"}, Case{12, "right"}, Case{13, "down"}, Case{19, "down"},
                          Case{20, "left"}, Case{31, "left"}, Case{32, "up"}, Case{38, "up"}}) {
        EXPECT_EQ(HeroMovement::facingTo(c.index), c.facing) << "square " << c.index;
    }
}

TEST(HeroWalk, ThreeSquaresTurnTheCornerTakeHalfASecondEachAndThreeDays) {
    BoardFixture f = onDay(1, 1, 10);
    ASSERT_EQ(f.movement->currentSquare()->index(), 10);
    const Walk walk = roll(f, 3);
    const std::vector<std::pair<int, std::string>> expected = {
        {11, "right"}, {12, "right"}, {13, "down"}};
    EXPECT_EQ(walk.path, expected);
    EXPECT_EQ(f.walksEndedOn, std::vector<int>{13}) << "the walk ends once, on square 13";
    EXPECT_EQ(f.facingAtEnd, "normal") << "the hero is at rest before the event starts";
    EXPECT_NEAR(walk.seconds, 1.5, kFrame);
    EXPECT_EQ(f.record->day(), 13);
    EXPECT_EQ(f.store().getInt("DAY"), 13);
    EXPECT_EQ(f.dice->stepsLeft(), 0);
    // The forced number is spent by this walk and does not carry over to the next roll.
    EXPECT_EQ(f.dice->forcedRoll(), 0);
    EXPECT_TRUE(f.heroOn(f.square(13)));
}

TEST(HeroWalk, PastSquareThirtyEightTheMonthAndTheYearRoll) {
    struct Case {
        int month;
        int day;
        int steps;
        std::vector<std::pair<int, std::string>> path;
        int year;
        int monthAfter;
        int dayAfter;
        const char* date;
    };
    // A month has 38 days, one for each square, and month 5 is the last of the year. In the third
    // case 36 plus 5 is 41, and 41 - 38 = 3, so the hero ends on day 3 of month 2.
    for (const Case& c : {
             Case{2, 37, 2, {{38, "up"}, {1, "right"}}, 1, 3, 1, "1年3月1日"},
             Case{5, 38, 1, {{1, "right"}}, 2, 1, 1, "2年1月1日"},
             Case{1,
                  36,
                  5,
                  {{37, "up"}, {38, "up"}, {1, "right"}, {2, "right"}, {3, "right"}},
                  1,
                  2,
                  3,
                  "1年2月3日"},
         }) {
        BoardFixture f = onDay(1, c.month, c.day);
        const Walk walk = roll(f, c.steps);
        EXPECT_EQ(walk.path, c.path) << "from day " << c.day;
        EXPECT_EQ(f.record->year(), c.year);
        EXPECT_EQ(f.record->month(), c.monthAfter);
        EXPECT_EQ(f.record->day(), c.dayAfter);
        EXPECT_EQ(f.record->statusLabels().gametime.text(), c.date);
        EXPECT_EQ(f.store().getInt("DAY"), f.movement->currentSquare()->index())
            << "the stored day follows the hero's square";
    }
}

TEST(HeroWalk, AForcedRollOfTenWalksTenSquares) {
    BoardFixture f = onDay(1, 1, 30);
    // 30 plus 10 is 40, two past the end of the ring, hence square 2 in month 2. Ten moves of half
    // a second make the 5 seconds expected below.
    const Walk walk = roll(f, 10);
    ASSERT_EQ(walk.path.size(), 10u);
    EXPECT_EQ(walk.path.back().first, 2);
    EXPECT_EQ(f.walksEndedOn, std::vector<int>{2});
    EXPECT_EQ(f.record->month(), 2);
    EXPECT_EQ(f.record->day(), 2);
    EXPECT_EQ(f.dice->forcedRoll(), 0);
    EXPECT_NEAR(walk.seconds, 5.0, kFrame);
}

TEST(HeroPlacing, PlayStartsOnTheSquareOfTheStoredDay) {
    struct Case {
        bool stored;
        int day;
        int square;
    };
    // With nothing stored the hero starts on square 1; the 0 in that case is a filler that is
    // never written.
    for (const Case& c : {Case{false, 0, 1}, Case{true, 25, 25}, Case{true, 38, 38}}) {
        BoardFixture f([&](Store& store) {
            if (c.stored) {
                store.setInt("DAY", c.day);
            }
        });
        f.frames(60);
        ASSERT_NE(f.movement->currentSquare(), nullptr);
        EXPECT_EQ(f.movement->currentSquare()->index(), c.square);
        EXPECT_TRUE(f.heroOn(f.square(c.square)));
        EXPECT_EQ(f.record->day(), c.square) << "placing passes no day";
        EXPECT_EQ(f.facing(), "normal");
        EXPECT_TRUE(f.walksEndedOn.empty()) << "placing starts no event";
    }
}

TEST(HeroPlacing, ATeleportKeepsTheDayAndTheWalkGoesOnFromThere) {
    BoardFixture f = onDay(1, 1, 5);
    // Moves the hero to square 20 but leaves the calendar on day 5. The walk after it adds its
    // steps to the day instead of copying the square's number, so two steps give day 7 on square
    // 22.
    f.movement->placeOn(20);
    EXPECT_EQ(f.movement->currentSquare()->index(), 20);
    EXPECT_TRUE(f.heroOn(f.square(20)));
    EXPECT_EQ(f.record->day(), 5);
    EXPECT_EQ(f.store().getInt("DAY"), 5);

    const Walk walk = roll(f, 2);
    const std::vector<std::pair<int, std::string>> expected = {{21, "left"}, {22, "left"}};
    EXPECT_EQ(walk.path, expected);
    EXPECT_EQ(f.record->day(), 7) << "from now on the day and the square differ by 15";
}

TEST(HeroPlacing, NumbersOffTheRingAreTakenRoundIt) {
    BoardFixture f;
    // Squares count from 1, so 0 is the one before square 1, which is 38, and -1 is 37. C++'s
    // remainder keeps the sign of a negative number, so a bare % would not give these results.
    for (const auto& [asked, square] : {std::pair{39, 1}, std::pair{0, 38}, std::pair{-1, 37}}) {
        f.movement->placeOn(asked);
        EXPECT_EQ(f.movement->currentSquare()->index(), square) << "asked " << asked;
        EXPECT_TRUE(f.heroOn(f.square(square)));
    }
}
