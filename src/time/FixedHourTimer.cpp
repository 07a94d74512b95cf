#include "time/FixedHourTimer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "time/Countdown.h"
#include "time/NetworkClock.h"

namespace {

// The network clock, or its unset value when there is no clock on the screen.
DateTime networkNow() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr ? clock->time : DateTime::epoch1970();
}

bool networkClockSet() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr && clock->ready();
}

}  // namespace

FixedHourTimer::FixedHourTimer(Store& store) : store_(store) {}

const std::string& FixedHourTimer::timeKey() const {
    if (keysBuiltFor_ != key || timeKey_.empty()) {
        keysBuiltFor_ = key;
        timeKey_ = storekeys::fixedHourTimer(key);
        flagKey_ = storekeys::fixedHourTimerFired(key);
    }
    return timeKey_;
}

const std::string& FixedHourTimer::flagKey() const {
    timeKey();
    return flagKey_;
}

void FixedHourTimer::start() {
    object().startTask(Countdown::callEvery(1, [this] { tick(); }));
}

bool FixedHourTimer::firedToday() const {
    return store_.getInt(flagKey(), 1) > 0;
}

void FixedHourTimer::setFiredToday(bool value) {
    store_.setInt(flagKey(), value ? 1 : 0);
}

// Whole calendar dates, not day-of-month numbers: the 5th of one month and the 5th of the
// next are different days.
bool FixedHourTimer::isSameDay() const {
    return networkNow().date() == getTime(timeKey()).date();
}

std::uint32_t FixedHourTimer::secondsToNextFiring() const {
    const DateTime now = networkNow();
    const TimeSpan hourOfDay = TimeSpan::fromHours(hour);
    const TimeSpan wait =
        firedToday() ? now.date().addDays(1) + hourOfDay - now : now.date() + hourOfDay - now;
    return static_cast<std::uint32_t>(std::max(wait.totalSeconds(), 0.0));
}

void FixedHourTimer::saveTime(std::string_view key, const DateTime& time) {
    NetworkClock::saveTime(key, time);
}

DateTime FixedHourTimer::getTime(std::string_view key) {
    return NetworkClock::getTime(key);
}

void FixedHourTimer::tick() {
    if (!networkClockSet()) {
        return;
    }
    const DateTime now = networkNow();
    if (now.date() != checkStoredTick(now).date()) {
        setFiredToday(false);
    }
    if (now.hour() < hour || firedToday()) {
        logWaiting(now);
    } else {
        onFired.raise();
        setFiredToday(true);
    }
    // Only its day matters, and a new day or a firing writes the flag with it: a crash
    // that loses the last few seconds' mark changes nothing.
    NetworkClock::saveTimeQuietly(timeKey(), now);
}

// The last tick's time decides whether today is a new day. One that cannot be read, or
// that was taken while the clock ran far ahead, says nothing about today: today keeps its
// state, so the clock's return pays no second refresh and skips none. Returns the last
// tick's time as it now stands; the stored text is decoded once a tick.
DateTime FixedHourTimer::checkStoredTick(const DateTime& now) {
    const std::string& key = timeKey();
    const std::optional<DateTime> stored = NetworkClock::readTime(key);
    if (stored && !NetworkClock::current()->isAhead(*stored)) {
        return *stored;
    }
    if (stored) {
        saveTime(key, now);
    } else if (NetworkClock::holdsUnreadableTime(key)) {
        Log::write("FixedHourTimer: " + key + " is not a readable time; today counts as its day");
        saveTime(key, now);
    }
    return getTime(key);
}

// Twice a second for a whole day would push every useful line out of the log: the wait
// is noted when it begins and when it changes (a new day, or the hook fired).
void FixedHourTimer::logWaiting(const DateTime& now) {
    const WaitNoted noted{now.date(), firedToday()};
    if (waitNoted_ == noted) {
        return;
    }
    waitNoted_ = noted;
    Log::debug(key + " still need waitfor time:" + now.toString());
}
