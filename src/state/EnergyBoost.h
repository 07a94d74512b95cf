#pragma once

// The awakening boost that raises the energy cap: its effect per level and its level.
class EnergyBoost {
public:
    virtual ~EnergyBoost() = default;
    virtual float effect() const = 0;
    virtual int level() const = 0;
};
