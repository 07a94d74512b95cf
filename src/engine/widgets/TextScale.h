#pragma once

#include "engine/scene/Component.h"

class Object;

// Scales the text of every label under its object by one factor (the player's text size).
// A label takes the factor when it shows and whenever the factor changes, and shrinks back
// from it as far as its box needs, never below its own size.
class TextScale final : public Component {
public:
    explicit TextScale(float factor = 1) : factor_(factor) {}

    float factor() const { return factor_; }
    void setFactor(float factor);

    // The factor of the nearest scale at or above `object`; 1 under none.
    static float above(const Object& object);

private:
    float factor_;
};
