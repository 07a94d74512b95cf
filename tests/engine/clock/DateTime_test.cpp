/*
 * Pins down the calendar arithmetic of DateTime and TimeSpan, both of which count ticks of 100
 * nanoseconds. Known instants anchor the tick count, long day-by-day walks check the conversion
 * between fields and ticks in both directions, and further tests cover arithmetic, saturation,
 * text output and ISO parsing. The kind travels with a value through date() and the additions but
 * plays no part in comparisons, so tests that care about it check it separately.
 */
#include "engine/clock/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Ticks count from 0001-01-01 00:00:00, and dayOfWeek runs from 1 for Monday to 5 for Friday in
// these cases.
struct KnownDate {
    int year, month, day, hour, minute, second;
    std::int64_t ticks;
    int dayOfWeek;
};

TEST(DateTimeCalendar, KnownInstantsHaveTheirTicksAndWeekday) {
    // The last case is the start of the calendar's final second: a second has 10,000,000 ticks, so
    // the last tick lies 9,999,999 after it.
    const KnownDate cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},                                        // a Monday
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, 4},               // Thursday
        {2020, 1, 1, 0, 0, 0, 637'134'336'000'000'000, 3},               // Wednesday
        {2027, 1, 5, 7, 59, 30, 639'347'327'700'000'000, 2},             // Tuesday
        {9999, 12, 31, 23, 59, 59, DateTime::kMaxTicks - 9'999'999, 5},  // Friday
    };
    for (const KnownDate& c : cases) {
        const DateTime time(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(time.ticks(), c.ticks) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(time.dayOfWeek(), c.dayOfWeek) << c.year << '-' << c.month << '-' << c.day;
    }
}

// Walks day by day through spans that hold every kind of leap rule (years divisible by 4, by
// 100 but not 400, and by 400) and checks that the fields advance as the calendar does and
// that the ticks grow by exactly one day each time.
TEST(DateTimeCalendar, DayByDayWalkFollowsTheGregorianCalendar) {
    const int spans[][2] = {{1, 402}, {1599, 2402}, {9598, 9999}};
    for (const auto& span : spans) {
        int year = span[0];
        int month = 1;
        int day = 1;
        DateTime time(year, month, day);
        // Stops on 31 December of the last year, so the third span never asks for a day after
        // 9999-12-31, where addition would saturate and the difference would not be one day.
        while (year < span[1] || month < 12 || day < 31) {
            const DateTime next = time.addDays(1);
            ASSERT_EQ((next - time).ticks(), TimeSpan::kTicksPerDay);
            // The expected date is counted on by hand with daysInMonth, independently of the
            // fields that DateTime derives from its ticks.
            if (++day > DateTime::daysInMonth(year, month)) {
                day = 1;
                if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
            ASSERT_EQ(next.year(), year);
            ASSERT_EQ(next.month(), month);
            ASSERT_EQ(next.day(), day) << year << '-' << month;
            // The opposite direction: building from the fields must give the same ticks as adding
            // days did.
            ASSERT_EQ(DateTime(year, month, day).ticks(), next.ticks());
            time = next;
        }
    }
}

TEST(DateTimeCalendar, LeapYearsFollowTheCenturyRule) {
    EXPECT_EQ(DateTime::daysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::daysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::daysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::daysInMonth(2000, 2), 29);
    EXPECT_FALSE(DateTime::isValid(2023, 2, 29));
    EXPECT_TRUE(DateTime::isValid(2000, 2, 29));
}

TEST(DateTimeFields, TimeOfDayFieldsAndDate) {
    const DateTime time(2027, 1, 5, 7, 59, 30, 123, DateTimeKind::Local);
    EXPECT_EQ(time.hour(), 7);
    EXPECT_EQ(time.minute(), 59);
    EXPECT_EQ(time.second(), 30);
    EXPECT_EQ(time.millisecond(), 123);
    EXPECT_EQ(time.kind(), DateTimeKind::Local);

    // date() drops the time of day but keeps the kind, which the equality check alone would not
    // notice.
    const DateTime midnight = time.date();
    EXPECT_EQ(midnight, DateTime(2027, 1, 5));
    EXPECT_EQ(midnight.kind(), DateTimeKind::Local);
}

TEST(DateTimeArithmetic, FractionsOfSecondsAndMillisecondsKeepTickPrecision) {
    const DateTime epoch = DateTime::epoch1970();
    // 1,577,836,800,000 ms is 18,262 days, which leads from 1970 to 2020-01-01; the remaining half
    // millisecond must survive as 5,000 ticks.
    EXPECT_EQ(epoch.addMilliseconds(1577836800000.5).ticks(),
              DateTime(2020, 1, 1).ticks() + TimeSpan::kTicksPerMillisecond / 2);
    EXPECT_EQ(epoch.addSeconds(1.25).ticks(), epoch.ticks() + 12'500'000);
    EXPECT_EQ(epoch.addSeconds(-0.5).ticks(), epoch.ticks() - 5'000'000);
    // NaN adds nothing instead of reaching a conversion to an integer, which C++ leaves undefined
    // for it.
    EXPECT_EQ(epoch.addSeconds(std::nan("")), epoch);
}

TEST(DateTimeArithmetic, DaysRollOverMonthsAndYearsBothWays) {
    EXPECT_EQ(DateTime(2024, 12, 31).addDays(1), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2024, 3, 1).addDays(-1), DateTime(2024, 2, 29));
    // From 10:00, 14 hours reach exactly midnight, so the day and the month both roll over.
    EXPECT_EQ(DateTime(2020, 1, 31, 10, 0, 0) + TimeSpan(14, 0, 0), DateTime(2020, 2, 1));
    EXPECT_EQ(DateTime(2020, 2, 1) - DateTime(2020, 1, 31, 10, 0, 0), TimeSpan(14, 0, 0));
}

TEST(DateTimeArithmetic, SaturatesAtTheEndsOfTheCalendar) {
    const DateTime now(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
    const DateTime latest = now.addSeconds(1e300);
    EXPECT_EQ(latest.ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(latest.kind(), DateTimeKind::Local);
    EXPECT_EQ(now.addSeconds(-std::numeric_limits<double>::infinity()).ticks(),
              DateTime::kMinTicks);
    // The plain sum of these tick counts would overflow a signed 64-bit integer, so the limit has
    // to be applied without forming it.
    EXPECT_EQ((now + TimeSpan(std::numeric_limits<std::int64_t>::max())).ticks(),
              DateTime::kMaxTicks);
    EXPECT_EQ((now + TimeSpan(std::numeric_limits<std::int64_t>::min())).ticks(),
              DateTime::kMinTicks);
}

TEST(DateTimeArithmetic, ComparisonsLookAtTicksOnly) {
    const DateTime unspecified(2020, 1, 1);
    // withKind changes the label and leaves the ticks alone; it does not convert between zones.
    const DateTime local = unspecified.withKind(DateTimeKind::Local);
    EXPECT_EQ(unspecified, local);
    EXPECT_LT(unspecified, local.addMilliseconds(1));
    EXPECT_GT(unspecified, local.addMilliseconds(-1));
}

TEST(DateTimeText, GeneralForm) {
    // The 999 milliseconds are dropped, not rounded up to second 31.
    EXPECT_EQ(DateTime(2027, 1, 5, 7, 59, 30, 999).toString(), "2027-01-05 07:59:30");
    EXPECT_EQ(DateTime().toString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::fromTicks(DateTime::kMaxTicks).toString(), "9999-12-31 23:59:59");
}

struct IsoCase {
    const char* text;
    DateTime local;
    // Seconds to add to UTC to get local time, so zones east of Greenwich are positive: "-05:30"
    // gives -(18,000 + 1,800) = -19,800.
    std::int64_t offsetSeconds;
};

TEST(DateTimeParseIso, AcceptsDateTimeWithOffset) {
    // The local part keeps the clock reading as written, with the offset reported beside it and
    // not applied. Fractions go down to one tick: ".25" is 250 ms and ".0000001" is TimeSpan(1).
    const IsoCase cases[] = {
        {"2027-01-05T07:59:30+08:00", DateTime(2027, 1, 5, 7, 59, 30), 8 * 3600},
        {"2027-01-05T07:59:30Z", DateTime(2027, 1, 5, 7, 59, 30), 0},
        {"2000-02-29T23:00:00-05:30", DateTime(2000, 2, 29, 23, 0, 0), -(5 * 3600 + 1800)},
        {"2027-01-05T07:59:30.25+14:00", DateTime(2027, 1, 5, 7, 59, 30, 250), 14 * 3600},
        {"2027-01-05T07:59:30.0000001Z", DateTime(2027, 1, 5, 7, 59, 30) + TimeSpan(1), 0},
    };
    for (const IsoCase& c : cases) {
        const auto parsed = DateTime::parseIso(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->local.ticks(), c.local.ticks()) << c.text;
        EXPECT_EQ(parsed->local.kind(), DateTimeKind::Local) << c.text;
        EXPECT_EQ(parsed->offsetSeconds, c.offsetSeconds) << c.text;
    }
}

TEST(DateTimeParseIso, RefusesMalformedText) {
    // The form is strict: two-digit fields, a T, and an offset that is either Z or has a colon.
    // Together with the accepted cases this puts the limits at seven fraction digits and, among
    // whole hours, an offset of 14.
    const char* cases[] = {
        "",
        "2027-01-05T07:59:30",        // no offset
        "2027-01-05 07:59:30+08:00",  // no T
        "2027-1-05T07:59:30+08:00",   // short month
        "2023-02-29T07:59:30+08:00",  // no such day
        "2027-01-05T24:00:00+08:00",  // no such hour
        "2027-01-05T07:60:30+08:00",
        "2027-01-05T07:59:30+15:00",  // no such zone
        "2027-01-05T07:59:30+08:60",
        "2027-01-05T07:59:30+0800",
        "2027-01-05T07:59:30.+08:00",
        "2027-01-05T07:59:30.12345678Z",  // finer than a tick
        "2027-01-05T07:59:30+08:00 ",
        "0000-01-01T00:00:00Z",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(DateTime::parseIso(text).has_value()) << '"' << text << '"';
    }
}

TEST(TimeSpanValues, ComponentsAndTotals) {
    const TimeSpan span =
        TimeSpan::fromDays(1) + TimeSpan(2, 3, 4) + TimeSpan::fromMilliseconds(500);
    EXPECT_EQ(span.days(), 1);
    EXPECT_EQ(span.hours(), 2);
    EXPECT_EQ(span.minutes(), 3);
    EXPECT_EQ(span.seconds(), 4);
    EXPECT_EQ(span.milliseconds(), 500);
    // 2 h 3 min 4 s is 7,200 + 180 + 4 = 7,384 seconds, to which the 500 ms add a half and the day
    // 86,400.
    EXPECT_DOUBLE_EQ(span.totalSeconds(), 86400 + 7384.5);

    const TimeSpan negative = -TimeSpan(2, 3, 4);
    // Each component of a negative span carries the sign, so the parts still add up to the total
    // of -7,384 seconds.
    EXPECT_EQ(negative.hours(), -2);
    EXPECT_EQ(negative.minutes(), -3);
    EXPECT_EQ(negative.seconds(), -4);
    EXPECT_DOUBLE_EQ(negative.totalSeconds(), -7384);
}

TEST(TimeSpanValues, FromSecondsCutsBelowATickTowardZero) {
    EXPECT_EQ(TimeSpan::fromSeconds(1.5).ticks(), 15'000'000);
    // 0.00000019 s is 1.9 ticks, cut to 1; the negative twin gives -1, where flooring would give
    // -2.
    EXPECT_EQ(TimeSpan::fromSeconds(0.00000019).ticks(), 1);
    EXPECT_EQ(TimeSpan::fromSeconds(-0.00000019).ticks(), -1);
    EXPECT_EQ(TimeSpan::fromSeconds(std::nan("")).ticks(), 0);
    // Too many seconds for 64-bit ticks give the largest span instead of wrapping round.
    EXPECT_EQ(TimeSpan::fromSeconds(1e300).ticks(), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
