#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"

class AwakeningCard;

// The four awakening boosts and how many upgrades run at once. It lives beside the
// panels, not on the boosts' own panel, so that an upgrade completes on time while the
// panel is closed.
class Awakenings : public Component {
public:
    struct Cards {
        AwakeningCard& energy;
        AwakeningCard& fame;
        AwakeningCard& exp;
        AwakeningCard& money;
    };

    explicit Awakenings(const Cards& cards) : cards_(cards) {}

    AwakeningCard& energy() const { return cards_.energy; }
    AwakeningCard& fame() const { return cards_.fame; }
    AwakeningCard& exp() const { return cards_.exp; }
    AwakeningCard& money() const { return cards_.money; }

    // Counted from the stored start times, so an upgrade whose card has not drawn a frame
    // yet (the panel closed, the network clock not set) still takes its place.
    std::int32_t upgradingCount() const;
    // The start-of-play restore of the four, in order; an upgrade that ended while the
    // game was closed completes here.
    void onGameStart();
    // The levels alone, for what reads them before play starts: the energy cap that the
    // record applies when it loads.
    void loadLevels();

protected:
    void update() override;

private:
    std::array<AwakeningCard*, 4> boosts() const;

    Cards cards_;
};
