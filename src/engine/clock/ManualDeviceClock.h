#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/clock/DeviceClock.h"

// A device clock set by hand, with one fixed UTC offset. Tests and the headless driver use
// it; the driver advances it every frame by the frame's real (unscaled) duration. Locked,
// because the embedded time service reads it from its own thread.
class ManualDeviceClock : public DeviceClock {
public:
    explicit ManualDeviceClock(DateTime local = DateTime(2020, 1, 1, 0, 0, 0, 0,
                                                         DateTimeKind::Local),
                               std::int64_t offsetSeconds = 0);

    // A clock set to where `source` is now, moving only when advanced from then on.
    static std::unique_ptr<ManualDeviceClock> startingAt(const DeviceClock& source);

    DateTime now() const override;
    std::int64_t utcOffsetSeconds(const DateTime& localOrUtcInstant) const override;

    void set(DateTime local, std::int64_t offsetSeconds);
    void advance(double seconds);

private:
    mutable std::mutex mutex_;
    DateTime local_;
    std::int64_t offsetSeconds_;
};
