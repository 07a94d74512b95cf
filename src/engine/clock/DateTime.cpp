/*
 * Converts between calendar fields and a single count of ticks. The constructor goes through
 * daysBefore(); the year, month and day getters take the way back, civilFromDays(), while the
 * time-of-day getters need only division and remainder. parseIso() works from left to right with
 * small readers that share one position, and gives up at the first mismatch. Additions and
 * subtractions of a span meet in operator+, which keeps the result within the calendar.
 */
#include "engine/clock/DateTime.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <ostream>

namespace {

// Entry m counts the days before month m + 1, so a month numbered from 1 starts at index month - 1
// and ends at index month. The thirteenth entry closes December.
constexpr std::array<int, 13> kDaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                 213, 244, 274, 305, 335, 366};

// Gregorian cycles, in days.
constexpr int kDaysPerYear = 365;
// The cycles come to 1,461 days, then 36,524, as the hundredth year drops its leap day, then
// 146,097, as the four-hundredth keeps it.
constexpr int kDaysPer4Years = 4 * kDaysPerYear + 1;
constexpr int kDaysPer100Years = 25 * kDaysPer4Years - 1;
constexpr int kDaysPer400Years = 4 * kDaysPer100Years + 1;

constexpr std::int64_t kMaxOffsetSeconds = 14 * 3600;

struct CivilDate {
    int year;
    int month;
    int day;
};

std::int64_t daysBefore(int year, int month, int day) {
    const std::int64_t y = year - 1;
    const auto& toMonth = DateTime::isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // Days in the whole years before, with their leap days, then the days within this one. For
    // 2000-03-01, y is 1999: 729,635 + 499 - 19 + 4 = 730,119, and 60 + 1 - 1 more gives 730,179.
    return y * 365 + y / 4 - y / 100 + y / 400 + toMonth[month - 1] + day - 1;
}

// Peels off 400-, 100-, 4- and 1-year cycles; the last year of the 100- and 1-year cycles is
// one day longer, hence the clamps to 3.
CivilDate civilFromDays(std::int64_t days) {
    auto n = static_cast<int>(days);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // Day 146,096 is 0400-12-31 and divides to 4 here. Clamped to 3, it leaves 36,524 days; y4
    // becomes 24, y1 is clamped from 4 to 3 as well, and n ends at 365, the last day of leap year
    // 400.
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    if (y1 == 4) {
        y1 = 3;
    }
    n -= y1 * kDaysPerYear;
    const int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    const auto& toMonth = DateTime::isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int month = 1;
    // n is now the day of the year counted from 0 and lies below the table's last entry, so the
    // search stops at month 12 at the latest.
    while (n >= toMonth[month]) {
        ++month;
    }
    return {year, month, n - toMonth[month - 1] + 1};
}

// Reads exactly `digits` decimal digits at `pos`, advancing it.
std::optional<int> readDigits(std::string_view text, std::size_t& pos, std::size_t digits) {
    if (pos + digits > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // Moved only once all the digits are read, so a failed read leaves the position alone.
    pos += digits;
    return value;
}

bool readChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos < text.size() && text[pos] == expected) {
        ++pos;
        return true;
    }
    return false;
}

// Up to seven digits of a fraction of a second, as ticks.
std::optional<std::int64_t> readFractionTicks(std::string_view text, std::size_t& pos) {
    std::int64_t ticks = 0;
    std::int64_t scale = TimeSpan::kTicksPerSecond;
    std::size_t count = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // An eighth digit would be finer than a tick; it is refused, not rounded away.
        if (++count > 7) {
            return std::nullopt;
        }
        // The first digit counts tenths of a second: "25" gives 2 * 1,000,000 + 5 * 100,000 =
        // 2,500,000 ticks.
        scale /= 10;
        ticks += (text[pos] - '0') * scale;
        ++pos;
    }
    if (count == 0) {
        return std::nullopt;
    }
    return ticks;
}

std::optional<std::int64_t> readOffsetSeconds(std::string_view text, std::size_t& pos) {
    if (readChar(text, pos, 'Z')) {
        return 0;
    }
    int sign = 1;
    if (readChar(text, pos, '-')) {
        sign = -1;
    } else if (!readChar(text, pos, '+')) {
        return std::nullopt;
    }
    const auto hours = readDigits(text, pos, 2);
    if (!hours || !readChar(text, pos, ':')) {
        return std::nullopt;
    }
    const auto minutes = readDigits(text, pos, 2);
    if (!minutes || *minutes > 59) {
        return std::nullopt;
    }
    // The limit is tested before the sign is applied, so it holds both ways, and it bounds the
    // hours too: 14:00 gives 50,400 and passes, 14:01 does not. "-03:30" returns -12,600.
    const std::int64_t seconds = *hours * 3600 + *minutes * 60;
    if (seconds > kMaxOffsetSeconds) {
        return std::nullopt;
    }
    return sign * seconds;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // daysBefore() indexes a table by month, so callers must rule out bad fields beforehand; the
    // assert is gone when NDEBUG is defined.
    assert(isValid(year, month, day, hour, minute, second, millisecond) &&
           "check outside input with DateTime::isValid first");
    ticks_ = daysBefore(year, month, day) * TimeSpan::kTicksPerDay +
             hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
             second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::fromTicks(std::int64_t ticks, DateTimeKind kind) {
    assert(ticks >= kMinTicks && ticks <= kMaxTicks && "ticks out of the calendar's range");
    return DateTime(ticks, kind);
}

bool DateTime::isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::daysInMonth(int year, int month) {
    const auto& toMonth = isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    // February of a leap year: 60 - 31 = 29.
    return toMonth[month] - toMonth[month - 1];
}

bool DateTime::isValid(int year, int month, int day, int hour, int minute, int second,
                       int millisecond) {
    // The month's range has to be tested before daysInMonth(), which uses the month as a table
    // index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

std::optional<DateTimeWithOffset> DateTime::parseIso(std::string_view text) {
    std::size_t pos = 0;
    const auto year = readDigits(text, pos, 4);
    if (!year || !readChar(text, pos, '-')) {
        return std::nullopt;
    }
    const auto month = readDigits(text, pos, 2);
    if (!month || !readChar(text, pos, '-')) {
        return std::nullopt;
    }
    const auto day = readDigits(text, pos, 2);
    if (!day || !readChar(text, pos, 'T')) {
        return std::nullopt;
    }
    const auto hour = readDigits(text, pos, 2);
    if (!hour || !readChar(text, pos, ':')) {
        return std::nullopt;
    }
    const auto minute = readDigits(text, pos, 2);
    if (!minute || !readChar(text, pos, ':')) {
        return std::nullopt;
    }
    const auto second = readDigits(text, pos, 2);
    if (!second || !isValid(*year, *month, *day, *hour, *minute, *second)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (readChar(text, pos, '.')) {
        const auto ticks = readFractionTicks(text, pos);
        if (!ticks) {
            return std::nullopt;
        }
        fraction = *ticks;
    }
    const auto offset = readOffsetSeconds(text, pos);
    // Text left over after the offset, even a space, makes the whole reading fail.
    if (!offset || pos != text.size()) {
        return std::nullopt;
    }
    // The offset is returned beside the local time, not applied to it. The fraction is added as a
    // span because the constructor goes no finer than milliseconds.
    const DateTime local =
        DateTime(*year, *month, *day, *hour, *minute, *second, 0, DateTimeKind::Local) +
        TimeSpan(fraction);
    return DateTimeWithOffset{local, *offset};
}

int DateTime::year() const {
    return civilFromDays(ticks_ / TimeSpan::kTicksPerDay).year;
}
int DateTime::month() const {
    return civilFromDays(ticks_ / TimeSpan::kTicksPerDay).month;
}
int DateTime::day() const {
    return civilFromDays(ticks_ / TimeSpan::kTicksPerDay).day;
}
int DateTime::hour() const {
    // Division drops the finer units and the remainder drops the whole days; the getters below
    // work the same way.
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24);
}
int DateTime::minute() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60);
}
int DateTime::second() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60);
}
int DateTime::millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
}

// 0001-01-01 was a Monday.
int DateTime::dayOfWeek() const {
    // Day 0 gives 1, Monday; day 6 gives 7 % 7 = 0, Sunday.
    return static_cast<int>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_);
}

DateTime DateTime::addDays(int days) const {
    return *this + TimeSpan(days * TimeSpan::kTicksPerDay);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Compared before adding so that a saturated span cannot overflow the sum.
    const std::int64_t delta = span.ticks();
    // With ticks_ inside the range, neither this difference nor the one below can overflow.
    if (delta > kMaxTicks - ticks_) {
        return DateTime(kMaxTicks, kind_);
    }
    if (delta < kMinTicks - ticks_) {
        return DateTime(kMinTicks, kind_);
    }
    return DateTime(ticks_ + delta, kind_);
}

// The clock's label shows this every second: written digit by digit, not by a format.
std::string DateTime::toString() const {
    // Converted once for all three date fields; the separate getters would each repeat the work.
    const CivilDate civil = civilFromDays(ticks_ / TimeSpan::kTicksPerDay);
    char text[] = "0000-00-00 00:00:00";
    const auto put = [&text](std::size_t at, int value, int width) {
        // Fills from the right, padding with zeros: 7 at width 2 writes '7', then '0'.
        for (int i = width - 1; i >= 0; --i, value /= 10) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        }
    };
    if (civil.year < 0 || civil.year > 9999) {
        char wide[48];
        std::snprintf(wide, sizeof wide, "%04d-%02d-%02d %02d:%02d:%02d", civil.year, civil.month,
                      civil.day, hour(), minute(), second());
        return wide;
    }
    put(0, civil.year, 4);
    put(5, civil.month, 2);
    put(8, civil.day, 2);
    put(11, hour(), 2);
    put(14, minute(), 2);
    put(17, second(), 2);
    return text;
}

std::ostream& operator<<(std::ostream& out, const DateTime& time) {
    return out << time.toString() << " (ticks " << time.ticks() << ", kind "
               << static_cast<int>(time.kind()) << ')';
}
