#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"
#include "engine/scene/Component.h"
#include "save/StoreKeys.h"

class DeviceClock;
class Label;
class Revival;
class Store;

// The way back by waiting: counts the wait for the current death down on the network
// clock against the stored time of death, and revives the hero when it has run out.
class ReviveByWaiting : public Component {
public:
    ReviveByWaiting(Store& store, const DeviceClock& deviceClock, Revival& revival);

    static constexpr std::string_view kDieTimeKey = storekeys::kDeathTime;
    static constexpr std::string_view kNeedTimeKey = storekeys::kReviveWait;
    // The wait of a day's first death; every revival by waiting makes the next this much
    // longer.
    static std::int32_t waitStep();
    // A minute more a death, back to one each day: a week is far past any day's deaths.
    static constexpr std::int32_t kLongestWait = 7 * 24 * 3600;

    Label* waitLabel = nullptr;

    std::int32_t waitSeconds() const;
    void setWaitSeconds(std::int32_t seconds);
    // While no death is stored this reads as the network clock's current value.
    DateTime dieTime() const;
    void setDieTime(const DateTime& time);
    // The defeat step's death: now, on the device clock.
    void setDieTimeToNow();
    // The defeat step: the death is stored and its panel shown. A death with no wait (a
    // fresh save before its first daily reset) is over at once, as its first check would
    // find, so its panel never flashes up.
    void die();

    // The wait left: the full wait minus the network-clock time since the death.
    TimeSpan remaining() const;
    // Brings back a death that was pending when the game closed; run once the network
    // clock is set.
    void init();
    void onNewDay();

protected:
    void update() override;

private:
    // A death time further ahead of the network clock than the longest wait cannot be true
    // (a device clock set ahead when it was stamped, or a bad save): it counts again from now.
    void recountDeathFarAhead();

    Store& store_;
    const DeviceClock& deviceClock_;
    Revival& revival_;
};
