#pragma once

// One of the awakening boosts, as the features it raises see it: its effect per level and
// its level. The energy boost raises the energy cap; the fame boost can double fame.
class AwakeningBoost {
public:
    virtual ~AwakeningBoost() = default;
    virtual float effect() const = 0;
    virtual int level() const = 0;
};
