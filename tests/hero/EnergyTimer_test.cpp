#include "hero/EnergyTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/clock/ManualDeviceClock.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "support/TestGame.h"
#include "time/NetworkClock.h"

namespace {

TEST(EnergyTimerText, NextPointAndFullFromTheEnergyAndTheWait) {
    struct Case {
        int energy;
        int cap;
        double secondsToNext;
        const char* shown;
    };
    const Case cases[] = {
        {100, 100, 100, ""},           // full: nothing to wait for
        {99, 100, 179, "下一点2:59"},  // one missing: next is full
        {98, 100, 179, "下一点2:59 回满5:59"},
        {0, 100, 180, "下一点3:00 回满5:00:00"},      // 99 more points of 3 minutes
        {50, 100, 0.2, "下一点0:01 回满2:27:01"},     // part of a second rounds up
        {50, 100, 0, "下一点0:01 回满2:27:01"},       // due: it comes with the next tick
        {50, 100, -30, "下一点0:01 回满2:27:01"},     // overdue the same
        {0, 417, 180, "下一点3:00 回满20:51:00"},     // an awakened cap
        {90, 100, 600, "下一点10:00 回满37:00"},      // two digits of minutes, no hours
        {0, 10000, 180, "下一点3:00 回满500:00:00"},  // three digits of hours
        {120, 100, 60, ""},                           // above the cap (never shown)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnergyTimer::text(c.energy, c.cap, c.secondsToNext), c.shown)
            << c.energy << "/" << c.cap << " next in " << c.secondsToNext;
    }
}

const DateTime kMark(2027, 1, 5, 8, 0, 0);

// The status bar beside a network clock that is set by hand.
class EnergyTimerOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        Object& clockHost = game_.harness().root().addChild("network_time");
        clock_ = &clockHost.addComponent<NetworkClock>(nullptr, "", game_.store(), device_);
        record_ = &game_.startRecord();
        timer_ = game_.harness().root().find("energy_timer_txt")->getComponent<Label>();
    }

    void at(double secondsPastMark) {
        clock_->setTime(kMark.addSeconds(secondsPastMark));
        game_.harness().frame();
    }

    TestGame game_;
    ManualDeviceClock device_;
    NetworkClock* clock_ = nullptr;
    HeroRecord* record_ = nullptr;
    Label* timer_ = nullptr;
};

TEST_F(EnergyTimerOnScreen, CountsDownToTheNextPointAndEmptiesAtTheCap) {
    EXPECT_EQ(timer_->text(), "") << "nothing is known before the network clock is set";
    record_->setEnergy(98);
    NetworkClock::saveTime(HeroRecord::kEnergyClockKey, kMark);
    at(10);
    EXPECT_EQ(timer_->text(), "下一点2:50 回满5:50");
    at(170);
    EXPECT_EQ(timer_->text(), "下一点0:10 回满3:10");
    at(181);  // a point comes back; the mark moves to now
    EXPECT_EQ(record_->energy(), 99);
    game_.harness().frame();
    EXPECT_EQ(timer_->text(), "下一点3:00");
    at(181 + 181);
    EXPECT_EQ(record_->energy(), 100);
    game_.harness().frame();
    EXPECT_EQ(timer_->text(), "") << "full: no timer";
    record_->setEnergy(0);
    game_.harness().frame();
    EXPECT_NE(timer_->text(), "") << "a roll brings it back at once";
}

TEST_F(EnergyTimerOnScreen, AMarkFarAheadCountsAsAFreshWait) {
    record_->setEnergy(99);
    NetworkClock::saveTime(HeroRecord::kEnergyClockKey, kMark.addSeconds(10.0 * 365 * 24 * 3600));
    clock_->setTime(kMark);
    game_.harness().frame();
    EXPECT_EQ(timer_->text(), "下一点3:00") << "not ten years";
}

// While the clock stands still and the energy does not change, neither the record's
// regeneration nor the timer runs: they sleep through the frames between two answers, and
// each new second or energy wakes them for one frame.
TEST_F(EnergyTimerOnScreen, SleepsBetweenTheClocksSecondsAndTheEnergysChanges) {
    record_->setEnergy(50);
    NetworkClock::saveTime(HeroRecord::kEnergyClockKey, kMark);
    at(10);
    EnergyTimer* timer = game_.harness().root().findComponent<EnergyTimer>();
    ASSERT_NE(timer, nullptr);
    for (int frame = 0; frame < 120; ++frame) {
        game_.harness().frame();
        ASSERT_TRUE(timer->asleep()) << "frame " << frame;
        ASSERT_TRUE(record_->asleep()) << "frame " << frame;
    }
    struct Wake {
        const char* name;
        std::function<void()> change;
        const char* shown;
    };
    const Wake wakes[] = {
        {"a new second", [this] { clock_->setTime(kMark.addSeconds(11)); },
         "下一点2:49 回满2:29:49"},
        {"a roll", [this] { record_->setEnergy(49); }, "下一点2:49 回满2:32:49"},
    };
    for (const Wake& wake : wakes) {
        wake.change();
        EXPECT_FALSE(timer->asleep()) << wake.name;
        game_.harness().frame();
        EXPECT_EQ(timer_->text(), wake.shown) << wake.name;
        EXPECT_TRUE(timer->asleep()) << wake.name;
    }
}

}  // namespace
