/*
 * Checks a once-a-day callback that becomes due at a set hour of network time. Every tick stores
 * the clock as the last seen time; a change of date makes the callback pending, and the first tick
 * at or after the hour runs it and saves the flag. The fixture moves the clock by hand and
 * collects log lines, and the tests read the flag and the stored time back from the timer and the
 * store.
 */
#include "time/FixedTimeCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ManualDeviceClock.h"
#include "support/Harness.h"
#include "time/NetWorkTime.h"

namespace {

// A card-shop style timer at 08:00 on a screen whose network clock is set by hand.
class FixedTimeCallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The waiting line is a progress note, seen only when verbose.
        Log::setVerbose(true);
        // The lambda holds a pointer to this fixture, while the sink outlives each test; TearDown
        // therefore has to clear it.
        Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
        Object& clockHost = h_.root().addChild("network_time");
        clock_ = &clockHost.addComponent<NetWorkTime>(nullptr, "", h_.store(), device_);
        Object& host = h_.root().addChild("shop_refresh");
        timer_ = &host.addComponent<FixedTimeCallback>(h_.store());
        timer_->key = "shop";
        timer_->hour = 8;
        timer_->oncallback.add([this] { ++fired_; });
        // Starts the components with the clock unset, in a frame far shorter than a tick.
        h_.frame();
    }
    void TearDown() override {
        Log::setSink({});
        Log::setVerbose(false);
    }

    // One second of game time: exactly one tick, with the network clock at `now`.
    void tickAt(const DateTime& now) {
        // The clock is moved first because the tick inside the frame reads it.
        clock_->time = now;
        h_.frame(1.0);
    }

    Harness h_;
    ManualDeviceClock device_;
    NetWorkTime* clock_ = nullptr;
    FixedTimeCallback* timer_ = nullptr;
    int fired_ = 0;
    std::vector<std::string> lines_;
};

TEST_F(FixedTimeCallbackTest, WaitsWhileTheNetworkClockIsUnset) {
    // Without network time the ticks leave no trace: no callback, no line and no stored time.
    h_.frames(3, 1.0);
    EXPECT_EQ(fired_, 0);
    EXPECT_TRUE(lines_.empty());
    EXPECT_FALSE(h_.store().hasKey("FixedTimeCallbackshop"));
}

TEST_F(FixedTimeCallbackTest, FirstDayNeverFiresNextDayFiresOnceFromTheHour) {
    for (int hour : {7, 9, 23}) {
        tickAt(DateTime(2027, 1, 5, hour, 0, 0));
    }
    EXPECT_EQ(fired_, 0) << "a fresh install counts today as done";
    // Each waiting tick writes its own line, so three ticks give three.
    EXPECT_EQ(lines_.size(), 3u);

    // One second before the hour, the new date has cleared the flag but the callback is not yet
    // due.
    tickAt(DateTime(2027, 1, 6, 7, 59, 59));
    EXPECT_EQ(fired_, 0);
    EXPECT_FALSE(timer_->isoncallbacked()) << "a new day makes it pending";

    tickAt(DateTime(2027, 1, 6, 8, 0, 0));
    EXPECT_EQ(fired_, 1);
    EXPECT_TRUE(timer_->isoncallbacked());
    EXPECT_EQ(h_.store().getInt("FixedTimeCallbackshopisoncallbacked", -1), 1);

    lines_.clear();
    tickAt(DateTime(2027, 1, 6, 8, 0, 1));
    tickAt(DateTime(2027, 1, 6, 12, 0, 0));
    EXPECT_EQ(fired_, 1);
    ASSERT_EQ(lines_.size(), 2u);
    // The second line belongs to the tick at 12:00 and shows that tick's clock, not the hour being
    // waited for.
    EXPECT_EQ(lines_[1], "shop still need waitfor time:2027-01-06 12:00:00");
    EXPECT_EQ(FixedTimeCallback::getTime("FixedTimeCallbackshop"), DateTime(2027, 1, 6, 12, 0, 0));
}

TEST_F(FixedTimeCallbackTest, ANewDayIsADifferentCalendarDate) {
    struct Case {
        DateTime last;
        DateTime next;
        bool fires;
    };
    // Rows with the same day number in another month or year guard against comparing only part of
    // the date.
    const Case cases[] = {
        {DateTime(2027, 1, 5, 9, 0, 0), DateTime(2027, 1, 5, 23, 0, 0), false},
        {DateTime(2027, 1, 5, 9, 0, 0), DateTime(2027, 2, 5, 9, 0, 0), true},
        {DateTime(2027, 1, 31, 9, 0, 0), DateTime(2027, 2, 1, 9, 0, 0), true},
        {DateTime(2027, 1, 5, 9, 0, 0), DateTime(2028, 1, 5, 9, 0, 0), true},
        {DateTime(2027, 12, 31, 23, 0, 0), DateTime(2028, 1, 1, 8, 0, 0), true},
    };
    for (const Case& c : cases) {
        // Clears the state of the previous row, so that c.last is seen as a first day and passes
        // without a callback.
        h_.store().deleteAll();
        fired_ = 0;
        tickAt(c.last);
        // The clock moves without a tick here, so isSameDay still compares against the time stored
        // at c.last.
        clock_->time = c.next;
        EXPECT_EQ(timer_->isSameDay(), !c.fires) << c.last << " -> " << c.next;
        tickAt(c.next);
        EXPECT_EQ(fired_, c.fires ? 1 : 0) << c.last << " -> " << c.next;
    }
}

TEST_F(FixedTimeCallbackTest, NeedTimetoRefeshCountsToTheNextChance) {
    struct Case {
        DateTime now;
        bool done;
        std::uint32_t seconds;
    };
    // A finished day counts to the hour of the next one, across the ends of months and years: 31
    // January 23:30 gives 1800 s to midnight plus 28800 s. A pending day counts to today's hour,
    // and never below 0.
    const Case cases[] = {
        {DateTime(2027, 1, 5, 10, 0, 0), true, 79200},
        {DateTime(2027, 1, 5, 7, 0, 0), false, 3600},
        {DateTime(2027, 1, 5, 9, 0, 0), false, 0},
        {DateTime(2027, 1, 5, 6, 59, 59, 600), false, 3600},  // the fraction is dropped
        {DateTime(2027, 1, 31, 23, 30, 0), true, 30 * 60 + 8 * 3600},
        {DateTime(2027, 2, 28, 12, 0, 0), true, 20 * 3600},
        {DateTime(2028, 2, 28, 12, 0, 0), true, 20 * 3600},
        {DateTime(2027, 12, 31, 23, 59, 30), true, 30 + 8 * 3600},
    };
    for (const Case& c : cases) {
        clock_->time = c.now;
        // Setting the flag by hand keeps the rows independent of each other and of the ticks.
        timer_->setIsoncallbacked(c.done);
        EXPECT_EQ(timer_->needTimetoRefesh(), c.seconds) << c.now << (c.done ? " done" : "");
    }
}

TEST(FixedTimeCallbackUnset, CountsFromTheUnsetClockValue) {
    Harness h;
    FixedTimeCallback& timer = h.root().addChild("t").addComponent<FixedTimeCallback>(h.store());
    // With nothing saved the flag reads as done, so the count goes to the second day, 32 h away;
    // clearing it brings the target back to 08:00 of the first day.
    timer.hour = 8;
    EXPECT_EQ(timer.needTimetoRefesh(), 32u * 3600) << "1970-01-01 00:00 to 1970-01-02 08:00";
    timer.setIsoncallbacked(false);
    EXPECT_EQ(timer.needTimetoRefesh(), 8u * 3600);
}

}  // namespace
