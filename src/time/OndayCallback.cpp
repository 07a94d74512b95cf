#include "time/OndayCallback.h"

#include "platform/Log.h"
#include "save/StoreKeys.h"
#include "time/NetWorkTime.h"

void OndayCallback::update() {
    const NetWorkTime* clock = NetWorkTime::current();
    if (clock == nullptr || !clock->isinited()) {
        return;
    }
    if (!isinit) {
        init();
        isinit = true;
        return;
    }
    followDay(clock->time);
}

void OndayCallback::init() {
    const NetWorkTime* clock = NetWorkTime::current();
    const DateTime now = clock != nullptr ? clock->time : DateTime::epoch1970();
    const std::string storeKey = storekeys::dailyTimer(key);
    // Unreadable, it reads as today, as a missing one does, and is written again below.
    if (NetWorkTime::holdsUnreadableTime(storeKey)) {
        Log::write("OndayCallback: " + storeKey +
                   " is not a readable time; today counts as checked");
    }
    const DateTime previous = getTime(storeKey);
    // Whole calendar dates: the 31st followed by the 1st of the next month is a new day.
    if (now.date() > previous.date()) {
        ondaycallback.raise();
    }
    saveTime(storeKey, now);
    checkedAt_ = now;
}

// A game left open for days gets its daily resets too. A day checked while the clock ran
// far ahead says nothing about today: the check moves back to now and today pays nothing,
// as at the start of the game.
void OndayCallback::followDay(const DateTime& now) {
    const NetWorkTime* clock = NetWorkTime::current();
    if (clock->isAhead(checkedAt_)) {
        checkedAt_ = now;
        saveTime(storekeys::dailyTimer(key), now);
        return;
    }
    if (now.date() > checkedAt_.date()) {
        checkedAt_ = now;
        saveTime(storekeys::dailyTimer(key), now);
        ondaycallback.raise();
    }
}

void OndayCallback::saveTime(std::string_view key, const DateTime& time) {
    NetWorkTime::saveTime(key, time);
}

DateTime OndayCallback::getTime(std::string_view key) {
    return NetWorkTime::getTime(key);
}
