#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

// A signed duration in 100-nanosecond ticks, the unit DateTime counts in.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

    static constexpr TimeSpan fromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan fromDays(double days) { return fromUnits(days, kTicksPerDay); }
    static TimeSpan fromHours(double hours) { return fromUnits(hours, kTicksPerHour); }
    static TimeSpan fromMinutes(double minutes) { return fromUnits(minutes, kTicksPerMinute); }
    static TimeSpan fromSeconds(double seconds) { return fromUnits(seconds, kTicksPerSecond); }
    static TimeSpan fromMilliseconds(double milliseconds) {
        return fromUnits(milliseconds, kTicksPerMillisecond);
    }

    constexpr std::int64_t ticks() const { return ticks_; }

    // Components: whole days, then the hours (-23..23), minutes, seconds and milliseconds left
    // over; each carries the sign of the span.
    constexpr std::int64_t days() const { return ticks_ / kTicksPerDay; }
    constexpr int hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int milliseconds() const {
        return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
    }

    constexpr double totalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    constexpr double totalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double totalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double totalMilliseconds() const {
        return static_cast<double>(ticks_) / kTicksPerMillisecond;
    }

    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        ticks_ += other.ticks_;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        ticks_ -= other.ticks_;
        return *this;
    }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // The whole units and the fraction are converted apart so that large millisecond counts
    // (about 1.6e12 for a current date) keep tick precision, which a single double product
    // (1.6e16 > 2^53) would lose. The fraction is cut toward zero; NaN reads as zero and
    // values beyond the tick range saturate.
    static TimeSpan fromUnits(double value, std::int64_t ticksPerUnit) {
        if (std::isnan(value)) {
            return {};
        }
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
        const double unitLimit = static_cast<double>(kMax / ticksPerUnit);
        if (value >= unitLimit) {
            return TimeSpan(kMax);
        }
        if (value <= -unitLimit) {
            return TimeSpan(-kMax);
        }
        const double whole = std::trunc(value);
        return TimeSpan(static_cast<std::int64_t>(whole) * ticksPerUnit +
                        static_cast<std::int64_t>((value - whole) * ticksPerUnit));
    }

    std::int64_t ticks_ = 0;
};
