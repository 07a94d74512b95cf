#pragma once

// The awakening boost that can double a fame reward: its chance per level in percent, and
// its level.
class FameBoost {
public:
    virtual ~FameBoost() = default;
    virtual float effect() const = 0;
    virtual int level() const = 0;
};
