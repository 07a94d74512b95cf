#include "death/ReviveByWaiting.h"

#include <optional>

#include "death/Revival.h"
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
constexpr std::string_view kWaitedMessage = "复活倒计时结束，你复活了";

// A bad stored value is logged with its start only, so a long one cannot flood the log.
constexpr std::size_t kLoggedChars = 40;

}  // namespace

ReviveByWaiting::ReviveByWaiting(Store& store, const DeviceClock& deviceClock, Revival& revival)
    : store_(store), deviceClock_(deviceClock), revival_(revival) {}

std::int32_t ReviveByWaiting::waitSeconds() const {
    return store_.getInt(kNeedTimeKey, 0);
}

void ReviveByWaiting::setWaitSeconds(std::int32_t seconds) {
    store_.setInt(kNeedTimeKey, seconds);
}

DateTime ReviveByWaiting::dieTime() const {
    return StoredTimestamp::decode(store_.getString(kDieTimeKey, ""), deviceClock_)
        .value_or(networkNow());
}

void ReviveByWaiting::setDieTime(const DateTime& time) {
    store_.setString(kDieTimeKey, StoredTimestamp::encode(time, deviceClock_));
}

void ReviveByWaiting::setDieTimeToNow() {
    setDieTime(deviceClock_.now());
}

void ReviveByWaiting::die() {
    setDieTimeToNow();
    if (waitSeconds() > 0) {
        if (revival_.deathPanel != nullptr) {
            revival_.deathPanel->setActive(true);
        }
        return;
    }
    setWaitSeconds(waitSeconds() + kWaitStep);
    revival_.revive(std::string(kNoWaitMessage));
}

TimeSpan ReviveByWaiting::remaining() const {
    return TimeSpan::fromSeconds(waitSeconds()) - (networkNow() - dieTime());
}

std::string ReviveByWaiting::format(TimeSpan span) {
    return std::to_string(span.hours()) + ":" + std::to_string(span.minutes()) + ":" +
           std::to_string(span.seconds());
}

void ReviveByWaiting::init() {
    // A minute more a death, back to one each day: a week is far past any day's deaths.
    constexpr std::int32_t kLongestWait = 7 * 24 * 3600;
    if (store_.hasKey(kNeedTimeKey)) {
        StoredRange::read(store_, kNeedTimeKey, kWaitStep, 0, kLongestWait);
    }
    if (!store_.hasKey(kDieTimeKey)) {
        return;
    }
    const std::string stored = store_.getString(kDieTimeKey, "");
    const std::optional<DateTime> died = StoredTimestamp::decode(stored, deviceClock_);
    if (!died) {
        Log::write("ReviveByWaiting: death time \"" + stored.substr(0, kLoggedChars) +
                   "\" is not a stored timestamp; counting from now");
    }
    setDieTime(died.value_or(deviceClock_.now()));
    const bool dead = remaining() > TimeSpan();
    if (revival_.deathPanel != nullptr) {
        revival_.deathPanel->setActive(dead);
    }
    revival_.switchDice(!dead);
}

void ReviveByWaiting::onNewDay() {
    setWaitSeconds(kWaitStep);
}

void ReviveByWaiting::update() {
    if (!networkReady()) {
        return;
    }
    const TimeSpan left = remaining();
    if (left <= TimeSpan()) {
        setWaitSeconds(saturatingSum(waitSeconds(), kWaitStep));
        revival_.revive(std::string(kWaitedMessage));
    }
    if (wait_txt != nullptr) {
        wait_txt->setText(format(left));
    }
}
