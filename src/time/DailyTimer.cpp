#include "time/DailyTimer.h"

#include "engine/base/Log.h"
#include "save/StoreKeys.h"
#include "time/NetworkClock.h"

void DailyTimer::update() {
    NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready()) {
        return;
    }
    if (!started) {
        init();
        started = true;
    } else {
        followDay(clock->time);
    }
    // A day follows the network clock alone, which moves only with its answers.
    wakeOn(clock->timeChanged);
    sleep();
}

void DailyTimer::init() {
    const NetworkClock* clock = NetworkClock::current();
    const DateTime now = clock != nullptr ? clock->time : DateTime::epoch1970();
    const std::string storeKey = storekeys::dailyTimer(key);
    // Unreadable, it reads as today, as a missing one does, and is written again below.
    if (NetworkClock::holdsUnreadableTime(storeKey)) {
        Log::write("DailyTimer: " + storeKey + " is not a readable time; today counts as checked");
    }
    const DateTime previous = getTime(storeKey);
    // Whole calendar dates: the 31st followed by the 1st of the next month is a new day.
    if (now.date() > previous.date()) {
        onNewDay.raise();
    }
    saveTime(storeKey, now);
    checkedAt_ = now;
}

// A game left open for days gets its daily resets too. A day checked while the clock ran
// far ahead says nothing about today: the check moves back to now and today pays nothing,
// as at the start of the game.
void DailyTimer::followDay(const DateTime& now) {
    const NetworkClock* clock = NetworkClock::current();
    if (clock->isAhead(checkedAt_)) {
        checkedAt_ = now;
        saveTime(storekeys::dailyTimer(key), now);
        return;
    }
    if (now.date() > checkedAt_.date()) {
        checkedAt_ = now;
        saveTime(storekeys::dailyTimer(key), now);
        onNewDay.raise();
    }
}

void DailyTimer::saveTime(std::string_view key, const DateTime& time) {
    NetworkClock::saveTime(key, time);
}

DateTime DailyTimer::getTime(std::string_view key) {
    return NetworkClock::getTime(key);
}
