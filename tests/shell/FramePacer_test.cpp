#include "shell/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPeriod = 1.0 / 60;

// A loop that wakes late by up to a millisecond, as sleeps in whole milliseconds do,
// still draws 60 frames in every second and hands each exactly one period.
TEST(FramePacer, KeepsAnExactScheduleWhateverTheWakeUpsLateness) {
    FramePacer pacer(kPeriod);
    pacer.frameStarted(100.0);
    int frames = 0;
    double covered = 0;
    while (pacer.nextDue() < 110.0) {
        const double lateness = 0.001 * static_cast<double>(frames % 7) / 7;
        covered += pacer.frameStarted(pacer.nextDue() + lateness);
        ++frames;
    }
    EXPECT_EQ(frames, 600);
    EXPECT_NEAR(covered, 10.0, 1e-9);
}

struct StallCase {
    const char* name;
    double lateBy;        // in periods, past the due time
    double covers;        // seconds the late frame covers
    double nextDueAfter;  // from the late frame's start
};

class FramePacerStall : public testing::TestWithParam<StallCase> {};

// Late by less than a period: the schedule holds, and the next frame comes early to catch
// up. Later than that (a stall, or a sleep while nothing moved), or early (input, or a
// reply taken at once): a new schedule starts and the frame covers the real time that
// passed, never more.
TEST_P(FramePacerStall, StartsANewScheduleOnlyWhenAFrameWasMissed) {
    const StallCase& c = GetParam();
    FramePacer pacer(kPeriod);
    pacer.frameStarted(0);
    const double start = pacer.nextDue() + c.lateBy * kPeriod;
    EXPECT_NEAR(pacer.frameStarted(start), c.covers, 1e-9);
    EXPECT_NEAR(pacer.nextDue() - start, c.nextDueAfter, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Lateness, FramePacerStall,
                         testing::Values(StallCase{"OnTime", 0, kPeriod, kPeriod},
                                         StallCase{"EarlyForAReply", -0.6, 0.4 * kPeriod, kPeriod},
                                         StallCase{"HalfAPeriodLate", 0.5, kPeriod, kPeriod / 2},
                                         StallCase{"TwoPeriodsLate", 2, 3 * kPeriod, kPeriod},
                                         StallCase{"AfterASecondAsleep", 59, 60 * kPeriod,
                                                   kPeriod}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reply taken a few milliseconds after the tick, then a sleep for what is left of the
// second: each frame covers the real time since the last, so the frame that ends the sleep
// covers all of it and the second's tasks are due in it, not a wake later.
TEST(FramePacer, AFrameAfterAnEarlyOneCoversTheWholeSleep) {
    FramePacer pacer(kPeriod);
    pacer.frameStarted(10.0);
    const double reply = 10.006;
    EXPECT_NEAR(pacer.frameStarted(reply), 0.006, 1e-9);
    const double sleep = 1.0 - 0.006;
    EXPECT_NEAR(pacer.frameStarted(reply + sleep), sleep, 1e-9);
}

TEST(FramePacer, TheFirstFrameIsDueAtOnce) {
    FramePacer pacer(kPeriod);
    EXPECT_EQ(pacer.nextDue(), 0);
    EXPECT_NEAR(pacer.frameStarted(42.0), kPeriod, 1e-12);
    EXPECT_NEAR(pacer.nextDue(), 42.0 + kPeriod, 1e-12);
}

}  // namespace
