#include "time/FixedTimeCallback.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Store.h"
#include "time/NetWorkTime.h"
#include "time/SetTimeOut.h"

namespace {

// The network clock, or its unset value when there is no clock on the screen.
DateTime networkNow() {
    const NetWorkTime* clock = NetWorkTime::current();
    return clock != nullptr ? clock->time : DateTime::epoch1970();
}

bool networkClockSet() {
    const NetWorkTime* clock = NetWorkTime::current();
    return clock != nullptr && clock->isinited();
}

}  // namespace

FixedTimeCallback::FixedTimeCallback(Store& store) : store_(store) {}

void FixedTimeCallback::start() {
    object().startTask(SetTimeOut::CallWithDelayEver(1, [this] { tick(); }));
}

bool FixedTimeCallback::isoncallbacked() const {
    return store_.getInt(flagKey(), 1) > 0;
}

void FixedTimeCallback::setIsoncallbacked(bool value) {
    store_.setInt(flagKey(), value ? 1 : 0);
}

// Whole calendar dates, not day-of-month numbers: the 5th of one month and the 5th of the
// next are different days.
bool FixedTimeCallback::isSameDay() const {
    return networkNow().date() == getTime(timeKey()).date();
}

std::uint32_t FixedTimeCallback::needTimetoRefesh() const {
    const DateTime now = networkNow();
    const TimeSpan hourOfDay = TimeSpan::fromHours(hour);
    const TimeSpan wait =
        isoncallbacked() ? now.date().addDays(1) + hourOfDay - now : now.date() + hourOfDay - now;
    return static_cast<std::uint32_t>(std::max(wait.totalSeconds(), 0.0));
}

void FixedTimeCallback::saveTime(std::string_view key, const DateTime& time) {
    NetWorkTime::saveTime(key, time);
}

DateTime FixedTimeCallback::getTime(std::string_view key) {
    return NetWorkTime::getTime(key);
}

void FixedTimeCallback::tick() {
    if (!networkClockSet()) {
        return;
    }
    const DateTime now = networkNow();
    checkStoredTick(now);
    if (!isSameDay()) {
        setIsoncallbacked(false);
    }
    if (now.hour() < hour || isoncallbacked()) {
        logWaiting(now);
    } else {
        oncallback.raise();
        setIsoncallbacked(true);
    }
    saveTime(timeKey(), now);
}

// The last tick's time decides whether today is a new day. One that cannot be read, or
// that was taken while the clock ran far ahead, says nothing about today: today keeps its
// state, so the clock's return pays no second refresh and skips none.
void FixedTimeCallback::checkStoredTick(const DateTime& now) {
    if (NetWorkTime::holdsUnreadableTime(timeKey())) {
        Log::write("FixedTimeCallback: " + timeKey() +
                   " is not a readable time; today counts as its day");
        saveTime(timeKey(), now);
    } else if (NetWorkTime::current()->isAhead(getTime(timeKey()))) {
        saveTime(timeKey(), now);
    }
}

// Twice a second for a whole day would push every useful line out of the log: the wait
// is noted when it begins and when it changes (a new day, or the hook fired).
void FixedTimeCallback::logWaiting(const DateTime& now) {
    const WaitNoted noted{now.date(), isoncallbacked()};
    if (waitNoted_ == noted) {
        return;
    }
    waitNoted_ = noted;
    Log::debug(key + " still need waitfor time:" + now.toString());
}
