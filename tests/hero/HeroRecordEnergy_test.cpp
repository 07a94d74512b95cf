#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "support/TestGame.h"
#include "time/NetworkClock.h"

namespace {

const DateTime kMark(2027, 1, 5, 8, 0, 0);

// The hero record with its labels, beside a network clock that is set by hand.
class EnergyRegenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& clockHost = h().root().addChild("network_time");
        clock_ = &clockHost.addComponent<NetworkClock>(nullptr, "", h().store(), device_);
        record_ = &game_.startRecord();
    }

    Harness& h() { return game_.harness(); }

    std::optional<DateTime> mark() {
        if (!h().store().hasKey(HeroRecord::kEnergyClockKey)) {
            return std::nullopt;
        }
        return NetworkClock::getTime(HeroRecord::kEnergyClockKey);
    }

    // The energy and the mark, then one frame with the network clock at `elapsed` seconds
    // past the mark.
    void frameAfter(double elapsed, int energy) {
        NetworkClock::saveTime(HeroRecord::kEnergyClockKey, kMark);
        record_->setEnergy(energy);
        clock_->setTime(kMark.addSeconds(elapsed));
        h().frame();
    }

    TestGame game_;
    ManualDeviceClock device_;
    NetworkClock* clock_ = nullptr;
    HeroRecord* record_ = nullptr;
};

TEST_F(EnergyRegenerationTest, OnePointPerFull180SecondsTheRestDropped) {
    struct Case {
        double elapsed;
        int energy;
        int expected;
        bool markMoves;
    };
    const Case cases[] = {
        {179, 50, 50, false},   {180, 50, 50, false},  {181, 50, 51, true},
        {1000, 50, 55, true},   {-500, 50, 50, false},  // a clock behind the mark
        {181, 100, 100, true},                          // at the cap the mark still moves
        {36000, 10, 100, true},                         // ten hours: 200 points, cut to the cap
    };
    for (const Case& c : cases) {
        frameAfter(c.elapsed, c.energy);
        EXPECT_EQ(record_->energy(), c.expected) << c.elapsed << " s from " << c.energy;
        EXPECT_EQ(mark(), c.markMoves ? clock_->time : kMark) << c.elapsed << " s";
        EXPECT_EQ(h().store().getInt("PLAYTIMES", -1), c.expected);
    }
}

// A mark set while the time service answered ten years ahead: waiting for the clock to pass
// it would keep the dice off for ten years. Counting starts again from the true time, and
// what the jump granted is not granted again.
TEST_F(EnergyRegenerationTest, AMarkFarAheadOfTheClockCountsAgainFromNow) {
    NetworkClock::saveTime(HeroRecord::kEnergyClockKey, kMark.addDays(3650));
    record_->setEnergy(50);
    clock_->setTime(kMark);
    h().frame();
    EXPECT_EQ(record_->energy(), 50);
    EXPECT_EQ(mark(), clock_->time);
    clock_->setTime(clock_->time.addSeconds(181));
    h().frame();
    EXPECT_EQ(record_->energy(), 51);
}

TEST_F(EnergyRegenerationTest, AMarkLessThanADayAheadIsWaitedFor) {
    frameAfter(-23.0 * 3600, 50);
    EXPECT_EQ(record_->energy(), 50);
    EXPECT_EQ(mark(), kMark);
}

// An unreadable mark read as "now" in every frame: energy never came back. It is replaced
// once, with one line, and counting goes on from there.
TEST_F(EnergyRegenerationTest, AnUnreadableMarkIsReplacedOnceAndEnergyComesBack) {
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    // "0" and the 64-bit minimum decode as the year 1 and filled the energy at once, unlogged.
    for (const char* stored :
         {"", "garbage", "12ab", "99999999999999999999999", "0", "-9223372036854775808"}) {
        lines.clear();
        h().store().setString(HeroRecord::kEnergyClockKey, stored);
        record_->setEnergy(50);
        clock_->setTime(kMark);
        h().frames(3);
        EXPECT_EQ(mark(), kMark) << '"' << stored << '"';
        clock_->setTime(kMark.addSeconds(181));
        h().frames(3);
        EXPECT_EQ(record_->energy(), 51) << '"' << stored << '"';
        EXPECT_EQ(lines, std::vector<std::string>{"HeroRecord: UISETER_PREGAMETTIME is not a "
                                                  "readable time; energy counts from now"})
            << '"' << stored << '"';
    }
    Log::setSink({});
}

TEST_F(EnergyRegenerationTest, TheUnfinishedIntervalIsNotCarriedOver) {
    frameAfter(1000, 50);
    ASSERT_EQ(record_->energy(), 55);
    clock_->setTime(clock_->time.addSeconds(90));
    h().frame();
    EXPECT_EQ(record_->energy(), 55) << "the 100 s left over were dropped";
    clock_->setTime(clock_->time.addSeconds(91));
    h().frame();
    EXPECT_EQ(record_->energy(), 56);
}

TEST_F(EnergyRegenerationTest, NoMarkAndNoEnergyWhileTheClockIsUnset) {
    record_->setEnergy(10);
    h().frames(5, 1000.0);
    EXPECT_EQ(mark(), std::nullopt);
    EXPECT_EQ(record_->energy(), 10);
}

TEST_F(EnergyRegenerationTest, FirstFrameWithTheClockSetPlacesTheMarkAndGrantsNothing) {
    record_->setEnergy(10);
    clock_->setTime(DateTime(2027, 1, 5, 9, 0, 0));
    h().frame();
    EXPECT_EQ(mark(), clock_->time);
    EXPECT_EQ(record_->energy(), 10);

    clock_->setTime(clock_->time.addSeconds(181));
    h().frame();
    EXPECT_EQ(record_->energy(), 11) << "counting starts from that first mark";
}

TEST_F(EnergyRegenerationTest, WithoutANetworkClockNothingHappens) {
    NetworkClock::saveTime(HeroRecord::kEnergyClockKey, kMark);
    const std::string stored = h().store().getString(HeroRecord::kEnergyClockKey);
    record_->setEnergy(10);
    clock_->object().destroy();
    h().frame();
    h().frames(3, 1000.0);
    ASSERT_EQ(NetworkClock::current(), nullptr);
    EXPECT_EQ(record_->energy(), 10);
    EXPECT_EQ(h().store().getString(HeroRecord::kEnergyClockKey), stored);
}

}  // namespace
