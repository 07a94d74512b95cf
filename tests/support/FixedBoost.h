#pragma once

#include "hero/AwakeningBoost.h"

// An awakening boost frozen at one effect and level.
class FixedBoost : public AwakeningBoost {
public:
    FixedBoost(float effect, int level) : effect_(effect), level_(level) {}
    float effect() const override { return effect_; }
    int level() const override { return level_; }

private:
    float effect_;
    int level_;
};
