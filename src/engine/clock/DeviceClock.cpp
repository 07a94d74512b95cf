/*
 * Shifts times between local and UTC by the offset utcOffsetSeconds() gives for them, and turns
 * now() into milliseconds since 1970.
 */
#include "engine/clock/DeviceClock.h"

DateTime DeviceClock::toUtc(const DateTime& local) const {
    // The time is marked Local before the offset is asked for, as toLocal() marks it Utc.
    const DateTime asLocal = local.withKind(DateTimeKind::Local);
    return (asLocal - TimeSpan::fromSeconds(static_cast<double>(utcOffsetSeconds(asLocal))))
        .withKind(DateTimeKind::Utc);
}

DateTime DeviceClock::toLocal(const DateTime& utc) const {
    const DateTime asUtc = utc.withKind(DateTimeKind::Utc);
    return (asUtc + TimeSpan::fromSeconds(static_cast<double>(utcOffsetSeconds(asUtc))))
        .withKind(DateTimeKind::Local);
}

std::int64_t DeviceClock::wallClockMillis() const {
    const std::int64_t ticks = (now() - DateTime::epoch1970()).ticks();
    // Floor, so that instants before 1970 do not round toward it.
    std::int64_t millis = ticks / TimeSpan::kTicksPerMillisecond;
    // For -15,000 ticks, division gives -1 and leaves -5,000, so the result steps down to -2.
    if (ticks % TimeSpan::kTicksPerMillisecond < 0) {
        --millis;
    }
    return millis;
}
