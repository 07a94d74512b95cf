#pragma once

#include <array>
#include <cstdint>

class EventEngine;

// The town's places: the investment offer, the forge with its offer, the street and the
// bar with their chance outcomes, and the portal's teleport to a town.
class TownEvents {
public:
    explicit TownEvents(EventEngine& control) : control_(control) {}

    static constexpr std::array<std::int32_t, 4> kTeleportSquares = {1, 12, 20, 31};

    void eventInvest();
    void eventBuyWeapon();
    void eventCreateWeapon();
    void event20AND80();
    void event50AND50();
    void eventTeleport();

private:
    EventEngine& control_;
};
