#pragma once

#include "engine/clock/DeviceClock.h"

// The operating system's clock and time zone.
class SystemDeviceClock : public DeviceClock {
public:
    DateTime now() const override;
    std::int64_t utcOffsetSeconds(const DateTime& localOrUtcInstant) const override;
};
