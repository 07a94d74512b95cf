/*
 * Hands out references to the four ways back from death, so that other code can reach them through
 * one component.
 */
#pragma once

#include "engine/scene/Component.h"

class ReviveWithDiamonds;
class ReviveWithEnergy;
class ReviveWithFame;
class ReviveByWaiting;

// The death panel's four ways back, for whoever needs one of them.
class Death : public Component {
public:
    struct Ways {
        ReviveWithDiamonds& withDiamonds;
        ReviveWithFame& withFame;
        ReviveWithEnergy& withEnergy;
        ReviveByWaiting& waiting;
    };

    explicit Death(const Ways& ways) : ways_(ways) {}

    ReviveWithDiamonds& withDiamonds() const { return ways_.withDiamonds; }
    ReviveWithFame& withFame() const { return ways_.withFame; }
    ReviveWithEnergy& withEnergy() const { return ways_.withEnergy; }
    ReviveByWaiting& waiting() const { return ways_.waiting; }

private:
    // References only: the four components must exist before this one is built and must outlive
    // it.
    Ways ways_;
};
