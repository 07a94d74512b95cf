#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Hook.h"
#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"
#include "engine/scene/Component.h"
#include "save/StoreKeys.h"

class DeviceClock;
class Rng;
class Store;

// The one controller of the whole run, kept in the persistent world: the new-day test by
// the device clock at its start, the device-clock stored timestamps, and an interval
// reward. A second one destroys itself as soon as it appears.
class TimeController : public Component {
public:
    TimeController(Store& store, const DeviceClock& deviceClock, Rng& rng);
    ~TimeController() override;

    static TimeController* Instance;

    std::int32_t minRewardValue = 20;
    std::int32_t maxRewardValue = 50;
    std::int32_t rewardIntervalHours = 6;
    std::int32_t rewardIntervalMinutes = 0;
    std::int32_t rewardIntervalSeconds = 0;

    static inline const std::string kEnergyClockKey = std::string(storekeys::kLastSeenTime);
    static constexpr std::string_view kNextRewardKey = storekeys::kNextRewardTime;

    Hook<> ondayreward;
    Hook<> onAwak;

    // Absent, empty or unreadable text reads as the device clock now.
    DateTime getTime(std::string_view key) const;
    void saveTime(std::string_view key, const DateTime& time);

    DateTime NextRewardTime() const { return GetNextRewardTime(); }
    TimeSpan TimeUntilReward() const;
    bool CanRewardNow() const;
    // Uniform over minRewardValue..maxRewardValue, both included.
    std::int32_t GetRandomReward();
    void ResetNextRewardTime();
    // Saved and committed at once, so the next reward time survives a crash.
    void StoreNextRewardTime(const DateTime& time);
    DateTime GetNextRewardTime() const;

protected:
    void awake() override;
    void start() override;

private:
    Store& store_;
    const DeviceClock& deviceClock_;
    Rng& rng_;
};
