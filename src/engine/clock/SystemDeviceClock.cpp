#include "engine/clock/SystemDeviceClock.h"

#include <ctime>

namespace {

std::int64_t offsetAt(std::time_t utcSeconds) {
    std::tm fields{};
    if (localtime_r(&utcSeconds, &fields) == nullptr) {
        return 0;
    }
    return fields.tm_gmtoff;
}

std::time_t secondsSince1970(const DateTime& time) {
    const std::int64_t ticks = time.ticks() - DateTime::kTicksAt1970;
    std::int64_t seconds = ticks / TimeSpan::kTicksPerSecond;
    if (ticks % TimeSpan::kTicksPerSecond < 0) {
        --seconds;
    }
    return static_cast<std::time_t>(seconds);
}

}  // namespace

DateTime SystemDeviceClock::now() const {
    std::timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    const std::int64_t localSeconds = real.tv_sec + offsetAt(real.tv_sec);
    return DateTime::fromTicks(
        DateTime::kTicksAt1970 + localSeconds * TimeSpan::kTicksPerSecond + real.tv_nsec / 100,
        DateTimeKind::Local);
}

std::int64_t SystemDeviceClock::utcOffsetSeconds(const DateTime& localOrUtcInstant) const {
    const std::time_t seconds = secondsSince1970(localOrUtcInstant);
    if (localOrUtcInstant.kind() == DateTimeKind::Utc) {
        return offsetAt(seconds);
    }
    // A local wall-clock time: guess the instant with the offset at the wall-clock value read
    // as UTC, then take the offset at that guess. Exact away from zone changes; for a
    // wall-clock time that a change skips or repeats, either offset may come out.
    return offsetAt(seconds - offsetAt(seconds));
}
