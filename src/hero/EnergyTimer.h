#pragma once

#include <cstdint>
#include <string>

#include "engine/clock/DateTime.h"
#include "engine/scene/Component.h"

class Label;
class HeroRecord;
class NetworkClock;

// Beside the energy: how long until the next point comes back and until the bar is full,
// while the energy is below its cap and the network clock is set. Empty otherwise.
class EnergyTimer : public Component {
public:
    EnergyTimer(HeroRecord& record, Label& timerLabel) : record_(record), timerLabel_(timerLabel) {}

    // "下一点2:59 回满4:57:59"; only the first when one point is missing, empty at the cap.
    static std::string text(std::int32_t energy, std::int32_t cap, double secondsToNext);
    // "59", "2:05", "1:02:05": minutes and seconds always two digits after the first part.
    static std::string duration(std::int64_t seconds);

protected:
    // The text follows the clock's second and the energy: it sleeps until one of them moves.
    void update() override;

private:
    void refresh(const NetworkClock* clock);

    HeroRecord& record_;
    Label& timerLabel_;
    // What the shown text was worked out from: it only changes when one of them does.
    DateTime shownFor_;
    std::uint64_t energyVersion_ = 0;
};
