#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"

class Square;

// The four towns seen together: the battlefield shows and spends their supporters.
class TownData : public Component {
public:
    Square* town1 = nullptr;
    Square* town2 = nullptr;
    Square* town3 = nullptr;
    Square* town4 = nullptr;

    std::int32_t totalSupportPeople() const;
    std::int32_t totalPeople() const;
    // Empties the four towns, then hands back up to min(total, value) supporters in town
    // order, each town up to its cap.
    void setTtalSupportPeople(std::int32_t value);

private:
    std::array<Square*, 4> towns() const;
};
