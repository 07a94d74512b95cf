#include "time/DailyTimer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/clock/ManualDeviceClock.h"
#include "support/Harness.h"
#include "time/NetworkClock.h"

namespace {

class DailyTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& clockHost = h_.root().addChild("network_time");
        clock_ = &clockHost.addComponent<NetworkClock>(nullptr, "", h_.store(), device_);
        h_.frame();
    }

    // A new object, as at the next start of the game.
    DailyTimer& addCallback() {
        DailyTimer& callback = h_.root().addChild("daily").addComponent<DailyTimer>();
        callback.key = "reset";
        callback.onNewDay.add([this] { ++fired_; });
        return callback;
    }

    Harness h_;
    ManualDeviceClock device_;
    NetworkClock* clock_ = nullptr;
    int fired_ = 0;
};

TEST_F(DailyTimerTest, FiresOnALaterCalendarDate) {
    struct Case {
        std::optional<DateTime> stored;
        DateTime now;
        bool fires;
    };
    const Case cases[] = {
        {DateTime(2027, 1, 31, 23, 0, 0), DateTime(2027, 2, 1, 0, 5, 0), true},
        {DateTime(2027, 1, 5, 10, 0, 0), DateTime(2027, 1, 5, 23, 0, 0), false},
        {DateTime(2027, 1, 5), DateTime(2027, 2, 5), true},
        {DateTime(2027, 12, 31), DateTime(2028, 1, 1), true},
        {DateTime(2027, 1, 6), DateTime(2027, 1, 5), false},
        {std::nullopt, DateTime(2027, 1, 5), false},  // a fresh install reads as today
    };
    for (const Case& c : cases) {
        h_.store().deleteAll();
        fired_ = 0;
        if (c.stored) {
            DailyTimer::saveTime("ONDAYCALLBACKreset", *c.stored);
        }
        clock_->setTime(c.now);
        DailyTimer& callback = addCallback();
        h_.frame();
        EXPECT_EQ(fired_, c.fires ? 1 : 0) << c.now;
        EXPECT_TRUE(callback.started);
        EXPECT_EQ(DailyTimer::getTime("ONDAYCALLBACKreset"), c.now);
        callback.object().destroy();
        h_.frame();
    }
}

TEST_F(DailyTimerTest, ChecksAtStartAsSoonAsTheClockIsSet) {
    DailyTimer::saveTime("ONDAYCALLBACKreset", DateTime(2027, 1, 4));
    DailyTimer& callback = addCallback();
    h_.frames(10);
    EXPECT_FALSE(callback.started) << "waits for the network clock";
    EXPECT_EQ(DailyTimer::getTime("ONDAYCALLBACKreset"), DateTime(2027, 1, 4));

    clock_->setTime(DateTime(2027, 1, 5, 7, 0, 0));
    h_.frame();
    EXPECT_TRUE(callback.started);
    EXPECT_EQ(fired_, 1);
    h_.frames(10);
    EXPECT_EQ(fired_, 1) << "the same day, checked again in every frame";

    callback.object().destroy();
    h_.frame();
    addCallback();
    h_.frame();
    EXPECT_EQ(fired_, 1) << "a second start on the same day pays nothing";
    clock_->setTime(DateTime(2027, 1, 6, 7, 0, 0));
    addCallback();
    h_.frame();
    EXPECT_EQ(fired_, 2) << "a start on the next day does";
}

// A game left open across midnight: the reset comes once as the clock passes into the new
// day, not again on later frames of that day, nor at a restart on that day.
TEST_F(DailyTimerTest, ARunAcrossMidnightResetsOnceADay) {
    clock_->setTime(DateTime(2027, 1, 5, 23, 59, 58));
    DailyTimer& callback = addCallback();
    h_.frame();
    ASSERT_EQ(fired_, 0) << "a fresh install reads as today";
    for (int second = 0; second < 4; ++second) {
        clock_->setTime(clock_->time + TimeSpan::fromSeconds(1));
        h_.frames(60);
    }
    EXPECT_EQ(clock_->time, DateTime(2027, 1, 6, 0, 0, 2));
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(DailyTimer::getTime("ONDAYCALLBACKreset"), DateTime(2027, 1, 6, 0, 0, 0));

    clock_->setTime(DateTime(2027, 1, 6, 23, 0, 0));
    h_.frames(10);
    EXPECT_EQ(fired_, 1);
    clock_->setTime(DateTime(2027, 1, 8, 9, 0, 0));  // two days asleep
    h_.frames(10);
    EXPECT_EQ(fired_, 2) << "one reset, however many days passed";

    callback.object().destroy();
    h_.frame();
    addCallback();
    h_.frame();
    EXPECT_EQ(fired_, 2) << "the restart on the same day";
}

// The clock jumps ten years ahead in a run and back: the false day may pay, as it does at
// a start, but the true day does not pay again, and the true next day does.
TEST_F(DailyTimerTest, AClockBackFromFarAheadInARunPaysTheNextTrueDay) {
    clock_->setTime(DateTime(2027, 1, 5, 8, 0, 0));
    addCallback();
    h_.frame();
    clock_->setTime(DateTime(2037, 1, 2, 8, 0, 0));
    h_.frames(5);
    EXPECT_EQ(fired_, 1);
    clock_->setTime(DateTime(2027, 1, 5, 8, 0, 5));
    h_.frames(5);
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(DailyTimer::getTime("ONDAYCALLBACKreset"), DateTime(2027, 1, 5, 8, 0, 5));
    clock_->setTime(DateTime(2027, 1, 6, 0, 0, 1));
    h_.frames(5);
    EXPECT_EQ(fired_, 2);
}

// A clock set back less than a day (a zone or summer-time change) is waited for: the day
// it showed already paid.
TEST_F(DailyTimerTest, AClockSetBackAnHourPaysTheDayOnce) {
    clock_->setTime(DateTime(2027, 1, 5, 23, 30, 0));
    addCallback();
    h_.frame();
    clock_->setTime(DateTime(2027, 1, 6, 0, 30, 0));
    h_.frame();
    EXPECT_EQ(fired_, 1);
    clock_->setTime(DateTime(2027, 1, 5, 23, 30, 0));
    h_.frame();
    clock_->setTime(DateTime(2027, 1, 6, 0, 0, 1));
    h_.frames(5);
    EXPECT_EQ(fired_, 1);
}

TEST_F(DailyTimerTest, AnUnreadableDayIsReplacedOnceWithALine) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    for (const char* stored : {"", "garbage", "12ab"}) {
        lines.clear();
        fired_ = 0;
        h_.store().setString("ONDAYCALLBACKreset", stored);
        clock_->setTime(DateTime(2027, 1, 5, 8, 0, 0));
        DailyTimer& callback = addCallback();
        h_.frames(3);
        EXPECT_EQ(fired_, 0) << stored;
        EXPECT_EQ(DailyTimer::getTime("ONDAYCALLBACKreset"), clock_->time) << stored;
        EXPECT_TRUE(NetworkClock::hasTime("ONDAYCALLBACKreset")) << stored;
        ASSERT_EQ(lines.size(), 1u) << stored;
        EXPECT_EQ(lines[0],
                  "DailyTimer: ONDAYCALLBACKreset is not a readable time; today counts as "
                  "checked");
        clock_->setTime(DateTime(2027, 1, 6, 8, 0, 0));
        h_.frames(3);
        EXPECT_EQ(fired_, 1) << stored << ": the day after pays as usual";
        callback.object().destroy();
        h_.frame();
    }
    Log::setSink({});
}

// Checked while the time service answered ten years ahead: the true day does not pay again,
// and the day after it does, instead of ten years later.
TEST_F(DailyTimerTest, ACheckOnAClockFarAheadLeavesTheNextDayToPay) {
    DailyTimer::saveTime("ONDAYCALLBACKreset", DateTime(2037, 1, 2, 7, 0, 0));
    clock_->setTime(DateTime(2027, 1, 5, 7, 0, 0));
    addCallback();
    h_.frame();
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(DailyTimer::getTime("ONDAYCALLBACKreset"), DateTime(2027, 1, 5, 7, 0, 0));
    clock_->setTime(DateTime(2027, 1, 6, 7, 0, 0));
    addCallback();
    h_.frame();
    EXPECT_EQ(fired_, 1);
}

TEST(DailyTimerWithoutClock, NeverChecks) {
    Harness h;
    DailyTimer& callback = h.root().addChild("daily").addComponent<DailyTimer>();
    int fired = 0;
    callback.onNewDay.add([&] { ++fired; });
    h.frames(10);
    EXPECT_FALSE(callback.started);
    EXPECT_EQ(fired, 0);
}

}  // namespace
