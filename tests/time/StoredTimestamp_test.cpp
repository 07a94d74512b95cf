#include "time/StoredTimestamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/clock/ManualDeviceClock.h"

namespace {

constexpr std::int64_t kUtcPlus8 = 8 * 3600;

// A zone whose offset changes at one instant, like a summer-time switch: 2020-06-01 00:00 UTC.
class SwitchingZoneClock : public DeviceClock {
public:
    DateTime now() const override { return DateTime(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local); }
    std::int64_t utcOffsetSeconds(const DateTime& instant) const override {
        const DateTime utc = instant.kind() == DateTimeKind::Utc
                                 ? instant
                                 : instant - TimeSpan::fromSeconds(kWinter);
        return utc < DateTime(2020, 6, 1) ? kWinter : kSummer;
    }

    static constexpr std::int64_t kWinter = 3600;
    static constexpr std::int64_t kSummer = 7200;
};

TEST(StoredTimestampEncode, KnownTexts) {
    const ManualDeviceClock clock(DateTime(2020, 1, 1), kUtcPlus8);
    EXPECT_EQ(StoredTimestamp::encode(DateTime(2020, 1, 1), clock), "637134336000000000");
    EXPECT_EQ(StoredTimestamp::encode(DateTime(2020, 1, 1, 8, 0, 0, 0, DateTimeKind::Local), clock),
              "-8586237700854775808");
    EXPECT_EQ(StoredTimestamp::encode(DateTime(), clock), "0");
}

TEST(StoredTimestampDecode, KnownTexts) {
    const ManualDeviceClock clock(DateTime(2020, 1, 1), kUtcPlus8);
    const auto network = StoredTimestamp::decode("637134336000000000", clock);
    ASSERT_TRUE(network.has_value());
    EXPECT_EQ(*network, DateTime(2020, 1, 1));
    EXPECT_EQ(network->kind(), DateTimeKind::Unspecified);

    const auto local = StoredTimestamp::decode("-8586237700854775808", clock);
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(*local, DateTime(2020, 1, 1, 8, 0, 0));
    EXPECT_EQ(local->kind(), DateTimeKind::Local);
}

// A local time is kept as its UTC instant, so a device that moved to another zone reads the
// same instant in its new local time.
TEST(StoredTimestampDecode, LocalTimeFollowsTheDeviceZone) {
    const ManualDeviceClock beijing(DateTime(2020, 1, 1), kUtcPlus8);
    const ManualDeviceClock london(DateTime(2020, 1, 1), 0);
    const std::string text =
        StoredTimestamp::encode(DateTime(2020, 1, 1, 8, 0, 0, 0, DateTimeKind::Local), beijing);
    EXPECT_EQ(StoredTimestamp::decode(text, london), DateTime(2020, 1, 1, 0, 0, 0));
}

// The offset used must be the one at the stored instant, not the one in force now.
TEST(StoredTimestampDecode, UsesTheOffsetAtTheStoredInstant) {
    const SwitchingZoneClock clock;
    const DateTime winter(2020, 2, 1, 12, 0, 0, 0, DateTimeKind::Local);
    const DateTime summer(2020, 8, 1, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(StoredTimestamp::decode(StoredTimestamp::encode(winter, clock), clock), winter);
    EXPECT_EQ(StoredTimestamp::decode(StoredTimestamp::encode(summer, clock), clock), summer);
    EXPECT_NE(
        StoredTimestamp::encode(summer, clock),
        StoredTimestamp::encode(summer, ManualDeviceClock(summer, SwitchingZoneClock::kWinter)));
}

TEST(StoredTimestampDecode, RefusesTextThatIsNotATimestamp) {
    const ManualDeviceClock clock;
    const char* cases[] = {
        "",
        "abc",
        "12x",
        " 12",
        "12 ",
        "+12",
        "-",
        "1.5",
        "9223372036854775808",  // past the 64-bit range
        "3155378976000000000",  // one tick past 9999-12-31
        "4611686018427387903",  // all tick bits, kind 0
    };
    for (const char* text : cases) {
        EXPECT_FALSE(StoredTimestamp::decode(text, clock).has_value()) << '"' << text << '"';
    }
}

TEST(StoredTimestampRoundTrip, RandomTimesOfBothKinds) {
    std::mt19937_64 random(20200101);
    std::uniform_int_distribution<std::int64_t> anyTicks(DateTime::kMinTicks, DateTime::kMaxTicks);
    // Offsets of real zones: -12:00 to +14:00 in quarter hours.
    std::uniform_int_distribution<std::int64_t> quarterHours(-48, 56);
    for (int i = 0; i < 2000; ++i) {
        const ManualDeviceClock clock(DateTime(2020, 1, 1), quarterHours(random) * 900);

        const DateTime network = DateTime::fromTicks(anyTicks(random));
        const auto networkBack =
            StoredTimestamp::decode(StoredTimestamp::encode(network, clock), clock);
        ASSERT_TRUE(networkBack.has_value()) << network;
        EXPECT_EQ(networkBack->ticks(), network.ticks());
        EXPECT_EQ(networkBack->kind(), DateTimeKind::Unspecified);

        // Local times near the ends of the calendar have no UTC instant inside it.
        const std::int64_t margin = 15 * TimeSpan::kTicksPerHour;
        const DateTime local =
            DateTime::fromTicks(std::clamp(anyTicks(random), margin, DateTime::kMaxTicks - margin),
                                DateTimeKind::Local);
        const std::string text = StoredTimestamp::encode(local, clock);
        ASSERT_EQ(text.front(), '-') << local;
        const auto localBack = StoredTimestamp::decode(text, clock);
        ASSERT_TRUE(localBack.has_value()) << local;
        EXPECT_EQ(localBack->ticks(), local.ticks());
        EXPECT_EQ(localBack->kind(), DateTimeKind::Local);
    }
}

// East of Greenwich the first hours of 0001-01-01 lie before the calendar in UTC.
TEST(StoredTimestampRoundTrip, LocalTimeWhoseUtcInstantPrecedesTheCalendar) {
    const ManualDeviceClock clock(DateTime(), kUtcPlus8);
    const DateTime earliest = DateTime(1, 1, 1, 2, 30, 0, 0, DateTimeKind::Local);
    const auto back = StoredTimestamp::decode(StoredTimestamp::encode(earliest, clock), clock);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ticks(), earliest.ticks());
}

// A zeroed field or the 64-bit minimum decodes as the year 1; read takes nothing from before
// the first release as a time, in either kind, and everything from its first tick on.
TEST(StoredTimestampRead, NothingBeforeTheFirstReleaseIsATime) {
    const ManualDeviceClock clock(DateTime(2027, 1, 5), kUtcPlus8);
    const DateTime first = StoredTimestamp::firstRelease();
    const DateTime localFirst = first.withKind(DateTimeKind::Local);
    struct Case {
        std::string text;
        bool readable;
    };
    const Case cases[] = {
        {"0", false},
        {"-9223372036854775808", false},
        {"637134336000000000", false},  // 2020-01-01
        {StoredTimestamp::encode(first - TimeSpan(1), clock), false},
        {StoredTimestamp::encode(first, clock), true},
        {StoredTimestamp::encode(localFirst - TimeSpan(1), clock), false},
        {StoredTimestamp::encode(localFirst, clock), true},
        {StoredTimestamp::encode(DateTime(2027, 1, 5, 8, 0, 0), clock), true},
        {"garbage", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredTimestamp::read(c.text, clock).has_value(), c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(StoredTimestamp::read(c.text, clock), StoredTimestamp::decode(c.text, clock))
                << c.text;
        }
    }
}

}  // namespace
