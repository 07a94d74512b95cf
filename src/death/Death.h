#pragma once

#include "engine/scene/Component.h"

class ReviveWithDiamonds;
class ReviveWithEnergy;
class ReviveWithFame;
class ReviveByWaiting;

// The death panel's four ways back, for whoever needs one of them.
class Death : public Component {
public:
    ReviveWithDiamonds* withDiamonds = nullptr;
    ReviveWithFame* withFame = nullptr;
    ReviveWithEnergy* withEnergy = nullptr;
    ReviveByWaiting* waiting = nullptr;
};
