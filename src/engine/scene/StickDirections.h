#pragma once

#include <optional>

#include "engine/scene/PadButton.h"

// Turns an analogue stick into d-pad presses: one press when an axis leans past the
// press threshold, and none again until it has come back inside the release threshold,
// so a stick held over, or trembling around one threshold, moves the focus once.
class StickDirections {
public:
    enum class Axis { Horizontal, Vertical };

    // Past half-way presses; back inside 30 % releases (SDL gives -1..1 here).
    static constexpr float kPress = 0.5f;
    static constexpr float kRelease = 0.3f;

    // A new position of one axis, -1 (left, up) to 1 (right, down); the press it makes.
    std::optional<PadButton> move(Axis axis, float position);

private:
    // -1, 0 or 1 for each axis: the way it is leaning now.
    int leaning_[2] = {0, 0};
};
