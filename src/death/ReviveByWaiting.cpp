/*
 * Runs the wait after a death. The store holds the two facts it rests on, the time of death and
 * the length of the wait, and the time left is worked out from them on demand. A death starts in
 * die() or is picked up again by init(); update() then watches the time left until Revival ends
 * the death and deletes its time. The wait's length stays stored and grows for the next death.
 */
#include "death/ReviveByWaiting.h"

#include <optional>

#include "death/Revival.h"
#include "engine/base/Log.h"
#include "engine/clock/DeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/widgets/Label.h"
#include "hero/SaturatingSum.h"
#include "tables/GameWords.h"
#include "time/CountdownText.h"
#include "time/NetworkClock.h"
#include "time/StoredTimestamp.h"

namespace {

// With no clock the time reads as 1970, so update asks networkReady before it relies on this.
DateTime networkNow() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr ? clock->time : DateTime::epoch1970();
}

bool networkReady() {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr && clock->ready();
}

// A bad stored value is logged with its start only, so a long one cannot flood the log.
constexpr std::size_t kLoggedChars = 40;

}  // namespace

ReviveByWaiting::ReviveByWaiting(Store& store, const DeviceClock& deviceClock, Revival& revival)
    : store_(store), deviceClock_(deviceClock), revival_(revival) {}

std::int32_t ReviveByWaiting::waitStep() {
    return tunedInt("death.wait_step_seconds");
}

std::int32_t ReviveByWaiting::waitSeconds() const {
    return store_.getInt(kNeedTimeKey, 0);
}

void ReviveByWaiting::setWaitSeconds(std::int32_t seconds) {
    store_.setInt(kNeedTimeKey, seconds);
}

// A missing or unreadable time counts as now, which makes the time left the full wait.
DateTime ReviveByWaiting::dieTime() const {
    return StoredTimestamp::read(store_.getString(kDieTimeKey, ""), deviceClock_)
        .value_or(networkNow());
}

void ReviveByWaiting::setDieTime(const DateTime& time) {
    store_.setString(kDieTimeKey, StoredTimestamp::encode(time, deviceClock_));
}

void ReviveByWaiting::setDieTimeToNow() {
    setDieTime(deviceClock_.now());
}

// The time is stamped first in both cases; when there is no wait, revive deletes it again.
void ReviveByWaiting::die() {
    setDieTimeToNow();
    if (waitSeconds() > 0) {
        revival_.deathPanel().setActive(true);
        return;
    }
    // Raises the wait from nothing to one step, so the next death does have to be waited out.
    setWaitSeconds(waitSeconds() + waitStep());
    revival_.revive(gameText("death.revived_without_waiting"));
}

// A wait of 120 seconds and a death 45 seconds ago leave 75. The result is zero or negative once
// the wait is over, and longer than the wait if the death lies ahead of the clock.
TimeSpan ReviveByWaiting::remaining() const {
    return TimeSpan::fromSeconds(waitSeconds()) - (networkNow() - dieTime());
}

void ReviveByWaiting::init() {
    // Without a stored wait nothing is read here, and waitSeconds goes on giving 0, which die
    // takes as no wait.
    if (store_.hasKey(kNeedTimeKey)) {
        StoredRange::read(store_, kNeedTimeKey, waitStep(), 0, kLongestWait);
    }
    if (!store_.hasKey(kDieTimeKey)) {
        return;
    }
    const std::string stored = store_.getString(kDieTimeKey, "");
    const std::optional<DateTime> died = StoredTimestamp::read(stored, deviceClock_);
    if (!died) {
        Log::write("ReviveByWaiting: death time \"" + stored.substr(0, kLoggedChars) +
                   "\" is not a stored timestamp; counting from now");
    }
    // Written back so that an unreadable time becomes a fixed moment. Otherwise dieTime would give
    // the current time at each call and the wait would never run down.
    setDieTime(died.value_or(deviceClock_.now()));
    // Must come before remaining(), which would otherwise count from a death time far in the
    // future.
    recountDeathFarAhead();
    const bool dead = remaining() > TimeSpan();
    revival_.deathPanel().setActive(dead);
    if (!dead) {
        // The wait ran out while the game was closed: the hero came back then, as a wait
        // run out in play does, and is told so now rather than finding the board in silence.
        setWaitSeconds(saturatingSum(waitSeconds(), waitStep()));
        revival_.revive(gameText("death.revived_after_waiting"));
        return;
    }
    // The death is still pending, so the dice stay off until revive switches them on.
    revival_.switchDice(false);
}

void ReviveByWaiting::recountDeathFarAhead() {
    // Negative for a death in the past, which passes the check. A death two hours ahead is kept
    // and lengthens the wait; one eight days ahead is stamped anew.
    const TimeSpan ahead = dieTime() - networkNow();
    if (ahead <= TimeSpan::fromSeconds(kLongestWait)) {
        return;
    }
    Log::write("ReviveByWaiting: death time " + dieTime().toString() + " lies " +
               std::to_string(ahead.days()) +
               " days ahead of the network clock, more than the longest wait; counting from now");
    // The two clocks share one wall-clock scale, so the network's now is the device's too.
    setDieTime(networkNow().withKind(DateTimeKind::Local));
}

// This also applies to a death being waited out: with a step of 60, a pending wait of 180 seconds
// drops to 60, counted from the same death.
void ReviveByWaiting::onNewDay() {
    setWaitSeconds(waitStep());
}

void ReviveByWaiting::update() {
    if (!networkReady()) {
        return;
    }
    recountDeathFarAhead();
    // Taken once, before a revival lengthens the wait and deletes the death time; asked again
    // after that, remaining() would give the next death's full wait and the label would show it.
    const TimeSpan left = remaining();
    if (left <= TimeSpan()) {
        setWaitSeconds(saturatingSum(waitSeconds(), waitStep()));
        revival_.revive(gameText("death.revived_after_waiting"));
    }
    if (waitLabel != nullptr) {
        waitLabel->setText(countdownText(left));
    }
}
