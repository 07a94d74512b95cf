/*
 * Runs the wait for a revival from two store entries, the death time and the wait in seconds,
 * which die(), init() and update() all work on. Changes go straight to the store, so after a
 * restart init() only has to decide between showing the panel and freeing the dice. update() does
 * nothing until the network clock is ready.
 */
#include "death/TimeToRetireData.h"

#include <optional>

#include "death/Revival.h"
#include "hero/FloatingMessages.h"
#include "hero/SaturatingSum.h"
#include "platform/DeviceClock.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Store.h"
#include "platform/StoredRange.h"
#include "time/NetworkClock.h"
#include "time/StoredTimestamp.h"

namespace {

DateTime networkNow() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr ? clock->time : DateTime::epoch1970();
}

bool networkReady() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr && clock->ready();
}

constexpr std::string_view kNoWaitMessage = "你倒下了，第一次无需等待，已立即复活";

// A bad stored value is logged with its start only, so a long one cannot flood the log.
constexpr std::size_t kLoggedChars = 40;

}  // namespace

TimeToRetireData::TimeToRetireData(Store& store, const DeviceClock& deviceClock, Revival& revival)
    : store_(store), deviceClock_(deviceClock), revival_(revival) {}

std::int32_t TimeToRetireData::needTimeToRetire() const {
    return store_.getInt(kNeedTimeKey, 0);
}

void TimeToRetireData::setNeedTimeToRetire(std::int32_t seconds) {
    store_.setInt(kNeedTimeKey, seconds);
}

// A text that does not decode counts as a death at this very moment, so remaining() gives the full
// wait instead of ending it.
DateTime TimeToRetireData::dieTime() const {
    return StoredTimestamp::decode(store_.getString(kDieTimeKey, ""), deviceClock_)
        .value_or(networkNow());
}

void TimeToRetireData::setDieTime(const DateTime& time) {
    store_.setString(kDieTimeKey, StoredTimestamp::encode(time, deviceClock_));
}

void TimeToRetireData::setDieTimeToNow() {
    setDieTime(deviceClock_.now());
}

void TimeToRetireData::die() {
    setDieTimeToNow();
    if (needTimeToRetire() > 0) {
        if (revival_.deathPanel != nullptr) {
            revival_.deathPanel->setActive(true);
        }
        return;
    }
    setNeedTimeToRetire(needTimeToRetire() + kWaitStep);
    revival_.revive();
    FloatingMessages::show(std::string(kNoWaitMessage));
}

TimeSpan TimeToRetireData::remaining() const {
    // A death 50 seconds ago with a wait of 180 leaves 130, which format() shows as 0:2:10.
    return TimeSpan::fromSeconds(needTimeToRetire()) - (networkNow() - dieTime());
}

std::string TimeToRetireData::format(TimeSpan span) {
    return std::to_string(span.hours()) + ":" + std::to_string(span.minutes()) + ":" +
           std::to_string(span.seconds());
}

void TimeToRetireData::init() {
    // A minute more a death, back to one each day: a week is far past any day's deaths.
    constexpr std::int32_t kLongestWait = 7 * 24 * 3600;
    // With no stored wait nothing is checked: needTimeToRetire() then gives 0, and die() revives
    // at once.
    if (store_.hasKey(kNeedTimeKey)) {
        StoredRange::read(store_, kNeedTimeKey, kWaitStep, 0, kLongestWait);
    }
    if (!store_.hasKey(kDieTimeKey)) {
        return;
    }
    const std::string stored = store_.getString(kDieTimeKey, "");
    const std::optional<DateTime> died = StoredTimestamp::decode(stored, deviceClock_);
    if (!died) {
        Log::write("TimeToRetireData: death time \"" + stored.substr(0, kLoggedChars) +
                   "\" is not a stored timestamp; counting from now");
    }
    // The store has to hold the repaired time first, since remaining() reads it from there and not
    // from died.
    setDieTime(died.value_or(deviceClock_.now()));
    const bool dead = remaining() > TimeSpan();
    if (revival_.deathPanel != nullptr) {
        revival_.deathPanel->setActive(dead);
    }
    revival_.switchDice(!dead);
}

void TimeToRetireData::onDayward() {
    setNeedTimeToRetire(kWaitStep);
}

void TimeToRetireData::update() {
    if (!networkReady()) {
        return;
    }
    const TimeSpan left = remaining();
    if (left <= TimeSpan()) {
        // left was taken before this line; raising the wait first would add a step to the current
        // countdown and put off the revival.
        setNeedTimeToRetire(saturatingSum(needTimeToRetire(), kWaitStep));
        revival_.revive();
    }
    if (needTimeToRetire_txt != nullptr) {
        needTimeToRetire_txt->setText(format(left));
    }
}
