#include "time/OndayCallback.h"

#include "time/NetWorkTime.h"

void OndayCallback::update() {
    if (isinit) {
        return;
    }
    const NetWorkTime* clock = NetWorkTime::current();
    if (clock != nullptr && clock->isinited()) {
        init();
        isinit = true;
    }
}

void OndayCallback::init() {
    const NetWorkTime* clock = NetWorkTime::current();
    const DateTime now = clock != nullptr ? clock->time : DateTime::epoch1970();
    const DateTime previous = getTime(_key + key);
    // Whole calendar dates: the 31st followed by the 1st of the next month is a new day.
    if (now.date() > previous.date()) {
        ondaycallback.raise();
    }
    saveTime(_key + key, now);
}

void OndayCallback::saveTime(std::string_view key, const DateTime& time) {
    NetWorkTime::saveTime(key, time);
}

DateTime OndayCallback::getTime(std::string_view key) {
    return NetWorkTime::getTime(key);
}
