#pragma once

#include <string>

// What the event engine asks of a mission card: fill this hidden slot with a new mission,
// show it and give back the mission's title. Only called while the network clock is ready.
class MissionSlot {
public:
    virtual ~MissionSlot() = default;
    virtual std::string create() = 0;
};
