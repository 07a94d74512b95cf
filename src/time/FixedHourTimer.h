#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Hook.h"
#include "engine/clock/DateTime.h"
#include "engine/scene/Component.h"
#include "save/StoreKeys.h"

class Store;

// Raises its hook once a day, on the first tick at or after a fixed hour of the network
// clock. A fresh install counts as done for today, so the first day never fires.
class FixedHourTimer : public Component {
public:
    explicit FixedHourTimer(Store& store);

    std::string key;
    std::int32_t hour = 0;
    Hook<> onFired;

    bool firedToday() const;
    void setFiredToday(bool value);
    // The network clock shows the same calendar date as this object's last tick.
    bool isSameDay() const;
    // Seconds until the hook may next fire.
    std::uint32_t secondsToNextFiring() const;

    static void saveTime(std::string_view key, const DateTime& time);
    static DateTime getTime(std::string_view key);

    // One second's step: waits while the network clock is unset.
    void tick();

protected:
    void start() override;

private:
    // What the last waiting line said: the day and whether the hook had fired that day.
    struct WaitNoted {
        DateTime day;
        bool fired = false;
        bool operator==(const WaitNoted&) const = default;
    };

    DateTime checkStoredTick(const DateTime& now);
    void logWaiting(const DateTime& now);
    // Read and written each tick: built once for the key they are named after.
    const std::string& timeKey() const;
    const std::string& flagKey() const;

    Store& store_;
    std::optional<WaitNoted> waitNoted_;
    mutable std::string keysBuiltFor_;
    mutable std::string timeKey_;
    mutable std::string flagKey_;
};
