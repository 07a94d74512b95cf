#pragma once

#include <cstdint>

#include "engine/clock/DateTime.h"

// The device's own clock: local date-time and the zone's UTC offset. The implementations
// here may be called from any thread (the embedded time service answers from its own).
class DeviceClock {
public:
    virtual ~DeviceClock() = default;

    // Local time now, kind Local.
    virtual DateTime now() const = 0;
    // The zone's UTC offset at an instant: a Utc value is taken as that UTC instant, any
    // other kind as a local wall-clock time.
    virtual std::int64_t utcOffsetSeconds(const DateTime& localOrUtcInstant) const = 0;

    DateTime toUtc(const DateTime& local) const;  // kind Utc
    DateTime toLocal(const DateTime& utc) const;  // kind Local
    // Milliseconds from 1970-01-01 00:00:00 to the local wall-clock time now: UTC epoch
    // milliseconds plus the UTC offset, the scale the time service answers in.
    std::int64_t wallClockMillis() const;
};
