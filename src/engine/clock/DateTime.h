#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clock/TimeSpan.h"

// Unspecified: a date-time without zone (what the network clock carries); Local: the
// device's local time.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTimeWithOffset;

// A calendar date-time: 100-nanosecond ticks since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, up to 9999-12-31 23:59:59.9999999, and a kind. Comparisons look at the
// ticks only, never at the kind. Arithmetic saturates at the ends of the range.
class DateTime {
public:
    static constexpr std::int64_t kMinTicks = 0;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t kTicksAt1970 = 621'355'968'000'000'000;

    constexpr DateTime() = default;  // 0001-01-01 00:00:00, Unspecified
    // The fields must form a valid date and time (asserted); isValid() checks outside input.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // ticks must lie in [kMinTicks, kMaxTicks] (asserted).
    static DateTime fromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // 1970-01-01 00:00:00, Unspecified: the network clock's unset value.
    static constexpr DateTime epoch1970() {
        return DateTime(kTicksAt1970, DateTimeKind::Unspecified);
    }

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    static bool isValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    // "2027-01-05T07:59:30+08:00" (also "Z", and a fraction of up to 7 digits after the
    // seconds): the local date-time, kind Local, and its UTC offset. nullopt for anything else.
    static std::optional<DateTimeWithOffset> parseIso(std::string_view text);

    constexpr std::int64_t ticks() const { return ticks_; }
    constexpr DateTimeKind kind() const { return kind_; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    DateTime date() const;  // midnight at the start of the same day, same kind

    DateTime addDays(int days) const;
    DateTime addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
    DateTime addMinutes(double minutes) const { return *this + TimeSpan::fromMinutes(minutes); }
    DateTime addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
    DateTime addMilliseconds(double milliseconds) const {
        return *this + TimeSpan::fromMilliseconds(milliseconds);
    }
    DateTime withKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }

    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const {
        return ticks_ <=> other.ticks_;
    }

    // The general form "2027-01-05 07:59:30".
    std::string toString() const;

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

struct DateTimeWithOffset {
    DateTime local;
    std::int64_t offsetSeconds = 0;
};

std::ostream& operator<<(std::ostream& out, const DateTime& time);
