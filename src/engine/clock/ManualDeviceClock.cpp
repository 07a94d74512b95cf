/*
 * Holds a local time and a UTC offset that change only through set() and advance(), each read or
 * write under one mutex.
 */
#include "engine/clock/ManualDeviceClock.h"

ManualDeviceClock::ManualDeviceClock(DateTime local, std::int64_t offsetSeconds)
    : local_(local.withKind(DateTimeKind::Local)), offsetSeconds_(offsetSeconds) {}

DateTime ManualDeviceClock::now() const {
    std::lock_guard lock(mutex_);
    return local_;
}

std::int64_t ManualDeviceClock::utcOffsetSeconds(const DateTime&) const {
    std::lock_guard lock(mutex_);
    return offsetSeconds_;
}

void ManualDeviceClock::set(DateTime local, std::int64_t offsetSeconds) {
    std::lock_guard lock(mutex_);
    // Relabelled because now() promises kind Local whatever the caller passed.
    local_ = local.withKind(DateTimeKind::Local);
    offsetSeconds_ = offsetSeconds;
}

void ManualDeviceClock::advance(double seconds) {
    std::lock_guard lock(mutex_);
    local_ = local_.addSeconds(seconds);
}

std::unique_ptr<ManualDeviceClock> ManualDeviceClock::startingAt(const DeviceClock& source) {
    // Read once, so the offset is asked for the same moment the new clock starts at.
    const DateTime now = source.now();
    return std::make_unique<ManualDeviceClock>(now, source.utcOffsetSeconds(now));
}
