/*
 * Drives a hand-set device clock to check its local time and the conversions built on its UTC
 * offset. Time moves only through set and advance, so the expected values are exact.
 */
#include "engine/clock/DeviceClock.h"

#include <gtest/gtest.h>

#include "engine/clock/ManualDeviceClock.h"

namespace {

constexpr std::int64_t kUtcPlus8 = 8 * 3600;

TEST(ManualDeviceClockTime, SetAndAdvanceMoveTheLocalTime) {
    ManualDeviceClock clock;
    clock.set(DateTime(2027, 1, 5, 7, 59, 30), kUtcPlus8);
    EXPECT_EQ(clock.now(), DateTime(2027, 1, 5, 7, 59, 30));
    EXPECT_EQ(clock.now().kind(), DateTimeKind::Local);

    clock.advance(1.0 / 60);
    clock.advance(29.5);
    // A sixtieth of a second is 166,666.67 ticks, cut to 166,666. The 29.5 s bring 07:59:30 to
    // 07:59:59.5, which is 5,000,000 ticks short of eight.
    EXPECT_EQ(clock.now().ticks(), DateTime(2027, 1, 5, 8, 0, 0).ticks() - 5'000'000 + 166'666);
    EXPECT_EQ(clock.utcOffsetSeconds(clock.now()), kUtcPlus8);
}

TEST(DeviceClockConversions, UtcAndLocalDifferByTheOffset) {
    const ManualDeviceClock clock(DateTime(2020, 1, 1, 8, 0, 0), kUtcPlus8);
    const DateTime utc = clock.toUtc(clock.now());
    EXPECT_EQ(utc, DateTime(2020, 1, 1));
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);

    const DateTime local = clock.toLocal(utc);
    EXPECT_EQ(local, DateTime(2020, 1, 1, 8, 0, 0));
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
}

TEST(DeviceClockConversions, WallClockMillisCountsLocalTimeFrom1970) {
    ManualDeviceClock clock(DateTime(2020, 1, 1, 8, 0, 0, 250), kUtcPlus8);
    EXPECT_EQ(clock.wallClockMillis(), 1577836800000 + 8 * 3600 * 1000 + 250);

    // Before 1970 the count floors rather than rounding toward zero.
    clock.set(DateTime(1969, 12, 31, 23, 59, 59) + TimeSpan(9'999'999), 0);
    // The clock stands one tick before 1970, or -0.0001 ms: the floor is -1, while rounding toward
    // zero would give 0.
    EXPECT_EQ(clock.wallClockMillis(), -1);
}

}  // namespace
