/*
 * Drives a once-a-day timer with a hand-set network clock and checks when it fires, what it logs
 * and what it leaves in the store. The fixture sets the clock and then runs one frame of a whole
 * second, so each step is a single timer tick at a known time. Two store entries carry the state
 * between ticks: the time of the last tick, and a flag for whether today's firing is done. The
 * last two tests build their own harness, one on a real save file and one with no network clock.
 */
#include "time/FixedHourTimer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/clock/ManualDeviceClock.h"
#include "support/Harness.h"
#include "support/SavedCopy.h"
#include "time/NetworkClock.h"

namespace {

// The form a time has in the save, its tick count in decimal, so a test can plant a stored time
// with setString before the timer reads it.
std::string storedText(const DateTime& time) {
    return std::to_string(time.ticks());
}

// A card-shop style timer at 08:00 on a screen whose network clock is set by hand.
class FixedHourTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The waiting line is a progress note, seen only when verbose.
        Log::setVerbose(true);
        Log::setSink([this](std::string_view line) { lines_.emplace_back(line); });
        Object& clockHost = h_.root().addChild("network_time");
        // With a null HTTP client no answer can arrive, so the time changes only through setTime.
        clock_ = &clockHost.addComponent<NetworkClock>(nullptr, "", h_.store(), device_);
        Object& host = h_.root().addChild("shop_refresh");
        timer_ = &host.addComponent<FixedHourTimer>(h_.store());
        timer_->key = "shop";
        timer_->hour = 8;
        timer_->onFired.add([this] { ++fired_; });
        h_.frame();
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be removed before the fixture is destroyed;
        // otherwise a later log line would write into a dead lines_.
        Log::setSink({});
        Log::setVerbose(false);
    }

    // One second of game time: exactly one tick, with the network clock at `now`.
    void tickAt(const DateTime& now) {
        // The clock must be set before the frame, because the tick inside the frame reads it.
        clock_->setTime(now);
        h_.frame(1.0);
    }

    Harness h_;
    ManualDeviceClock device_;
    NetworkClock* clock_ = nullptr;
    FixedHourTimer* timer_ = nullptr;
    int fired_ = 0;
    std::vector<std::string> lines_;
};

TEST_F(FixedHourTimerTest, WaitsWhileTheNetworkClockIsUnset) {
    h_.frames(3, 1.0);
    EXPECT_EQ(fired_, 0);
    EXPECT_TRUE(lines_.empty());
    EXPECT_FALSE(h_.store().hasKey("FixedTimeCallbackshop"));
}

TEST_F(FixedHourTimerTest, FirstDayNeverFiresNextDayFiresOnceFromTheHour) {
    for (int hour : {7, 9, 23}) {
        tickAt(DateTime(2027, 1, 5, hour, 0, 0));
    }
    EXPECT_EQ(fired_, 0) << "a fresh install counts today as done";
    ASSERT_EQ(lines_.size(), 1u) << "the wait is noted when it begins, not every tick";
    // The time in the line is the clock at the tick where the wait began, not the hour being
    // waited for.
    EXPECT_EQ(lines_[0], "shop still need waitfor time:2027-01-05 07:00:00");

    // The stored date is now yesterday, so this tick clears the flag, but 07:59:59 is before the
    // hour and nothing fires yet.
    tickAt(DateTime(2027, 1, 6, 7, 59, 59));
    EXPECT_EQ(fired_, 0);
    EXPECT_FALSE(timer_->firedToday()) << "a new day makes it pending";

    tickAt(DateTime(2027, 1, 6, 8, 0, 0));
    EXPECT_EQ(fired_, 1);
    EXPECT_TRUE(timer_->firedToday());
    EXPECT_EQ(h_.store().getInt("FixedTimeCallbackshopisoncallbacked", -1), 1);

    lines_.clear();
    tickAt(DateTime(2027, 1, 6, 8, 0, 1));
    tickAt(DateTime(2027, 1, 6, 12, 0, 0));
    EXPECT_EQ(fired_, 1);
    ASSERT_EQ(lines_.size(), 1u) << "fired: the wait for tomorrow is noted once";
    // The wait begins on the tick after the firing, hence 08:00:01; the tick at noon adds no line.
    EXPECT_EQ(lines_[0], "shop still need waitfor time:2027-01-06 08:00:01");
    // The stored time follows every tick, so it reads noon and not the moment of the firing.
    EXPECT_EQ(FixedHourTimer::getTime("FixedTimeCallbackshop"), DateTime(2027, 1, 6, 12, 0, 0));
}

TEST_F(FixedHourTimerTest, ANewDayIsADifferentCalendarDate) {
    struct Case {
        DateTime last;
        DateTime next;
        bool fires;
    };
    // January 5 to February 5 shares the day number, and 2027 to 2028 shares day and month, so
    // comparing only part of the date would miss these new days.
    const Case cases[] = {
        {DateTime(2027, 1, 5, 9, 0, 0), DateTime(2027, 1, 5, 23, 0, 0), false},
        {DateTime(2027, 1, 5, 9, 0, 0), DateTime(2027, 2, 5, 9, 0, 0), true},
        {DateTime(2027, 1, 31, 9, 0, 0), DateTime(2027, 2, 1, 9, 0, 0), true},
        {DateTime(2027, 1, 5, 9, 0, 0), DateTime(2028, 1, 5, 9, 0, 0), true},
        {DateTime(2027, 12, 31, 23, 0, 0), DateTime(2028, 1, 1, 8, 0, 0), true},
    };
    for (const Case& c : cases) {
        // Emptying the store makes the tick at c.last a first one, which counts its day as done
        // and does not fire even at 09:00.
        h_.store().deleteAll();
        fired_ = 0;
        tickAt(c.last);
        // No frame runs between this and isSameDay, so the stored time is still c.last; the next
        // tick would overwrite it.
        clock_->setTime(c.next);
        EXPECT_EQ(timer_->isSameDay(), !c.fires) << c.last << " -> " << c.next;
        tickAt(c.next);
        EXPECT_EQ(fired_, c.fires ? 1 : 0) << c.last << " -> " << c.next;
    }
}

TEST_F(FixedHourTimerTest, SecondsToNextFiringCountsToTheNextChance) {
    struct Case {
        DateTime now;
        bool done;
        std::uint32_t seconds;
    };
    // A done day counts to 08:00 tomorrow: from 10:00 that is 22 hours, 79200 seconds. A pending
    // day counts to 08:00 today, or gives 0 once the hour has passed. At 06:59:59.600 there are
    // 3600.4 seconds left, which become 3600. The later rows cross the end of a month, a leap
    // February and a year.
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
        clock_->setTime(c.now);
        timer_->setFiredToday(c.done);
        EXPECT_EQ(timer_->secondsToNextFiring(), c.seconds) << c.now << (c.done ? " done" : "");
    }
}

// An hour of ticks on a day that has fired: one line, not one a second.
TEST_F(FixedHourTimerTest, AnHourOfWaitingWritesOneLine) {
    // Noon on a first day: the day counts as done, and 3600 ticks end at 12:59:59, so no date
    // change can start a second wait.
    const DateTime start(2027, 1, 5, 12, 0, 0);
    for (int second = 0; second < 3600; ++second) {
        tickAt(start + TimeSpan::fromSeconds(second));
    }
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(lines_.size(), 1u);
}

// The last tick's stored time as the save holds it when the true time returns at 09:00 of
// a day whose refresh has already fired (or not yet). Only a readable time on another day,
// not far ahead, makes the day new; nothing pays a second refresh for the false day.
TEST_F(FixedHourTimerTest, AStoredTickAheadOrUnreadableKeepsTodaysState) {
    // 09:00 is already past the hour, so whether the first tick fires depends only on the flag
    // left after the stored time is judged.
    const DateTime now(2027, 1, 5, 9, 0, 0);
    struct Case {
        const char* name;
        std::string stored;
        bool firedToday;
        int fires;
        bool logged;
    };
    const Case cases[] = {
        {"ahead ten years", storedText(DateTime(2037, 1, 2, 9, 0, 0)), true, 0, false},
        {"ahead ten years, not fired", storedText(DateTime(2037, 1, 2, 9, 0, 0)), false, 1, false},
        {"ahead an hour", storedText(DateTime(2027, 1, 5, 10, 0, 0)), true, 0, false},
        {"yesterday", storedText(DateTime(2027, 1, 4, 21, 0, 0)), true, 1, false},
        {"unreadable", "garbage", true, 0, true},
        {"empty", "", true, 0, true},
    };
    for (const Case& c : cases) {
        h_.store().deleteAll();
        lines_.clear();
        fired_ = 0;
        h_.store().setString("FixedTimeCallbackshop", c.stored);
        timer_->setFiredToday(c.firedToday);
        tickAt(now);
        // The second tick shows that a firing is not repeated, and that the stored time moves on
        // from the true time even when it was ahead or unreadable.
        tickAt(now + TimeSpan::fromSeconds(1));
        EXPECT_EQ(fired_, c.fires) << c.name;
        EXPECT_EQ(FixedHourTimer::getTime("FixedTimeCallbackshop"), now + TimeSpan::fromSeconds(1))
            << c.name;
        const bool logged =
            !lines_.empty() && lines_[0] ==
                                   "FixedHourTimer: FixedTimeCallbackshop is not a readable "
                                   "time; today counts as its day";
        EXPECT_EQ(logged, c.logged) << c.name;

        // Exactly one more firing is due here whether or not the day before fired, so a false
        // stored time neither costs nor adds a day.
        tickAt(DateTime(2027, 1, 6, 8, 0, 0));
        EXPECT_EQ(fired_, c.fires + 1) << c.name << ": the next day refreshes as usual";
    }
}

// A waiting timer marks its tick every second; the save is written only with the quiet
// changes every few seconds, not every second, and a kill right after a firing finds the
// flag and that tick's mark on disk together.
TEST(FixedHourTimerSaved, TheEverySecondMarkWaitsForTheQuietChanges) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "herodice-timer-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path save = fs::path(pattern) / "save.db";
    {
        Harness h(Store::open(save));
        ManualDeviceClock device;
        NetworkClock& clock = h.root()
                                  .addChild("network_time")
                                  .addComponent<NetworkClock>(nullptr, "", h.store(), device);
        FixedHourTimer& timer =
            h.root().addChild("shop_refresh").addComponent<FixedHourTimer>(h.store());
        timer.key = "shop";
        timer.hour = 8;
        h.frame();
        const DateTime start(2027, 1, 5, 9, 0, 0);
        clock.setTime(start);
        h.frame(1.0);
        // Counted after the first tick, so the writes for starting the day are left out of the
        // limit below.
        const std::uint64_t writes = h.store().fileWrites();
        for (int second = 1; second <= 10; ++second) {
            clock.setTime(start + TimeSpan::fromSeconds(second));
            h.frame(1.0);
        }
        EXPECT_LE(h.store().fileWrites() - writes, 2u) << "ten ticks, two quiet commits";

        clock.setTime(DateTime(2027, 1, 6, 8, 0, 0));
        h.frame(1.0);
        ASSERT_TRUE(timer.firedToday());
        // Opened while the first store is still live and before another frame runs, so the firing
        // itself must have put both entries on disk.
        auto killed = Store::open(savedCopy(save));
        EXPECT_EQ(killed->getInt("FixedTimeCallbackshopisoncallbacked", -1), 1);
        EXPECT_EQ(killed->getString("FixedTimeCallbackshop"),
                  h.store().getString("FixedTimeCallbackshop"));
    }
    // Runs after the inner scope has closed the harness and its store, so the save is no longer in
    // use.
    fs::remove_all(pattern);
}

// No clock component exists here, so the time reads as 1970-01-01 00:00. With nothing stored the
// day counts as done, giving 24 + 8 = 32 hours; once marked pending, the 8 hours to the same day's
// firing remain.
TEST(FixedHourTimerUnset, CountsFromTheUnsetClockValue) {
    Harness h;
    FixedHourTimer& timer = h.root().addChild("t").addComponent<FixedHourTimer>(h.store());
    timer.hour = 8;
    EXPECT_EQ(timer.secondsToNextFiring(), 32u * 3600) << "1970-01-01 00:00 to 1970-01-02 08:00";
    timer.setFiredToday(false);
    EXPECT_EQ(timer.secondsToNextFiring(), 8u * 3600);
}

}  // namespace
