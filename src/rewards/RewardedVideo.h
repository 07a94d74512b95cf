#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Hook.h"
#include "engine/clock/DateTime.h"
#include "engine/scene/Component.h"

class AdsSdkBridge;
class DeviceClock;
class Store;

// The rewarded video's cooldown and loading cadence: once a second it counts the cooldown
// down on the network clock and asks for a video; every frame it says whether one is
// ready.
class RewardedVideo : public Component {
public:
    RewardedVideo(Store& store, const DeviceClock& deviceClock)
        : store_(store), deviceClock_(deviceClock) {}

    // Seconds of network-clock time from one completed video to the next.
    static std::int32_t cooldown();

    AdsSdkBridge* ads = nullptr;
    std::int32_t cooldownSeconds = cooldown();
    Hook<> onTimeToLoadads;
    Hook<> onVideoReady;
    Hook<> onVideoNOReady;
    Hook<> onVideoComplete;
    // Raised once at start, after the service is initialised: actions of the screen that
    // need it (the banner) hang here.
    Hook<> onStarted;

    DateTime cooldownStart() const;
    void setCooldownStart(const DateTime& time);
    bool isReady() const;
    bool isnull() const;

    void init();
    void loadRewardedVideo();
    void showRewardedVideo();
    void completeVideo();
    // The one-second step.
    void tick();

protected:
    void start() override;
    void update() override;

private:
    std::string startKey() const;

    Store& store_;
    const DeviceClock& deviceClock_;
};
