#pragma once

#include "platform/Component.h"

class DiamondToRetireData;
class PlaytimeToRetireData;
class PowerToRetireData;
class TimeToRetireData;

// The death panel's four ways back, for whoever needs one of them.
class DieEventplaneData : public Component {
public:
    DiamondToRetireData* diamondToRetire = nullptr;
    PowerToRetireData* powerToRetire = nullptr;
    PlaytimeToRetireData* playtimeToRetireData = nullptr;
    TimeToRetireData* timeToRetireData = nullptr;
};
