#include "time/TimeController.h"

#include "engine/base/Log.h"
#include "engine/base/Rng.h"
#include "engine/clock/DeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "time/StoredTimestamp.h"

TimeController* TimeController::Instance = nullptr;

TimeController::TimeController(Store& store, const DeviceClock& deviceClock, Rng& rng)
    : store_(store), deviceClock_(deviceClock), rng_(rng) {}

TimeController::~TimeController() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Claiming the place on appearance, not at start, lets a second controller created in the
// same frame see the first and go.
void TimeController::awake() {
    if (Instance != nullptr && Instance != this) {
        object().destroy();
        return;
    }
    Instance = this;
}

// The hooks are raised at start, once the screen code has wired their listeners.
void TimeController::start() {
    // Unreadable, the last start reads as now, as a missing one does, and is written below.
    if (store_.hasKey(kEnergyClockKey) &&
        !StoredTimestamp::read(store_.getString(kEnergyClockKey, ""), deviceClock_)) {
        Log::write("TimeController: " + kEnergyClockKey +
                   " is not a readable time; this start counts as the same day");
    }
    const DateTime previous = getTime(kEnergyClockKey);
    const DateTime now = deviceClock_.now();
    // Whole calendar dates: the 30th followed by the 2nd of the next month is a new day.
    if (now.date() > previous.date()) {
        ondayreward.raise();
    }
    onAwak.raise();
    saveTime(kEnergyClockKey, now);
}

DateTime TimeController::getTime(std::string_view key) const {
    const std::string text = store_.getString(key, "");
    return StoredTimestamp::read(text, deviceClock_).value_or(deviceClock_.now());
}

void TimeController::saveTime(std::string_view key, const DateTime& time) {
    store_.setString(key, StoredTimestamp::encode(time, deviceClock_));
}

TimeSpan TimeController::TimeUntilReward() const {
    return NextRewardTime() - deviceClock_.now();
}

bool TimeController::CanRewardNow() const {
    return TimeUntilReward() <= TimeSpan();
}

std::int32_t TimeController::GetRandomReward() {
    return rng_.range(minRewardValue, maxRewardValue + 1);
}

void TimeController::ResetNextRewardTime() {
    StoreNextRewardTime(deviceClock_.now() + TimeSpan(rewardIntervalHours, rewardIntervalMinutes,
                                                      rewardIntervalSeconds));
}

void TimeController::StoreNextRewardTime(const DateTime& time) {
    saveTime(kNextRewardKey, time);
    store_.commit();
}

DateTime TimeController::GetNextRewardTime() const {
    return getTime(kNextRewardKey);
}
