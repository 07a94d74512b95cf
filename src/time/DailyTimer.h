#pragma once

#include <string>
#include <string_view>

#include "engine/base/Hook.h"
#include "engine/clock/DateTime.h"
#include "engine/scene/Component.h"

// Raises its hook when the network clock shows a later calendar date than the one stored
// at the previous check: once as soon as the clock is set at the start of the game, and
// again whenever the clock passes into a new day while the game runs, at most once a day.
class DailyTimer : public Component {
public:
    std::string key;
    Hook<> onNewDay;
    bool started = false;

    // The check at the start of the game.
    void init();

    static void saveTime(std::string_view key, const DateTime& time);
    static DateTime getTime(std::string_view key);

protected:
    void update() override;

private:
    // The check while the game runs, against the day of the last check.
    void followDay(const DateTime& now);

    DateTime checkedAt_ = DateTime::epoch1970();
};
