#include "rewards/RewardedVideo.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "rewards/AdsSdkBridge.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "time/NetworkClock.h"
#include "time/StoredTimestamp.h"

std::int32_t RewardedVideo::cooldown() {
    return tunedInt("video.cooldown_seconds");
}

std::string RewardedVideo::startKey() const {
    return std::string(storekeys::kVideoLoadStart);
}

DateTime RewardedVideo::cooldownStart() const {
    const std::string text = store_.getString(startKey(), "");
    return StoredTimestamp::read(text, deviceClock_).value_or(deviceClock_.now());
}

void RewardedVideo::setCooldownStart(const DateTime& time) {
    store_.setString(startKey(), StoredTimestamp::encode(time, deviceClock_));
}

bool RewardedVideo::isReady() const {
    return ads != nullptr && ads->isReady();
}

bool RewardedVideo::isnull() const {
    return ads == nullptr || ads->isnull();
}

void RewardedVideo::start() {
    init();
    onStarted.raise();
    object().startTask(Countdown::callEvery(1, [this] { tick(); }));
}

void RewardedVideo::init() {
    if (ads == nullptr) {
        return;
    }
    ads->init();
    ads->onVideoComplete.add([this] { completeVideo(); });
}

void RewardedVideo::update() {
    if (isReady()) {
        onVideoReady.raise();
    } else {
        onVideoNOReady.raise();
    }
}

void RewardedVideo::tick() {
    const NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr || !clock->ready()) {
        return;
    }
    const std::optional<DateTime> start =
        StoredTimestamp::read(store_.getString(startKey(), ""), deviceClock_);
    // The start as read back from the store, decoded once a tick when it stands.
    DateTime startAt;
    if (!start) {
        // A fresh install: the first video comes a full cooldown after the first tick. An
        // unreadable start would read as "now" on every tick and hold the cooldown for good,
        // so it starts over the same way.
        if (store_.hasKey(startKey())) {
            Log::write("RewardedVideo: " + startKey() +
                       " is not a readable time; the cooldown starts from now");
        }
        setCooldownStart(clock->time);
        startAt = cooldownStart();
    } else if (clock->isAhead(*start)) {
        // A video completed while the clock ran ahead: one cooldown from now, not years.
        setCooldownStart(clock->time);
        startAt = cooldownStart();
    } else {
        startAt = *start;
    }
    const double left = cooldown() - (clock->time - startAt).totalSeconds();
    // A start stored far in the future or past stays inside the counter's range.
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    cooldownSeconds = static_cast<std::int32_t>(std::clamp(left, -kLimit, kLimit));
    onTimeToLoadads.raise();
    loadRewardedVideo();
}

void RewardedVideo::loadRewardedVideo() {
    if (ads != nullptr) {
        ads->loadRewardedVideo();
    }
}

void RewardedVideo::showRewardedVideo() {
    if (isReady()) {
        ads->showRewardedVideo();
    }
}

void RewardedVideo::completeVideo() {
    onVideoComplete.raise();
    if (const NetworkClock* clock = NetworkClock::current()) {
        setCooldownStart(clock->time);
        // At once, not at the clock's next tick: until then the panel would read as if
        // the next video were still loading.
        cooldownSeconds = cooldown();
    }
}
