#pragma once

#include <string>
#include <string_view>

// What the event engine asks of a mission card: fill this hidden slot with a new mission,
// show it and give back the mission's title. Only called while the network clock is ready.
class MissionSlot {
public:
    virtual ~MissionSlot() = default;
    virtual std::string create() = 0;
    // Progress: the hero arrived at a place (a square's type), or beat a kind of monster.
    virtual void arriveAt(std::string_view place) = 0;
    virtual void kill(std::string_view who) = 0;
};
