/*
 * Remembers the way each axis last pressed, so a press is reported only when that way changes.
 */
#include "engine/scene/StickDirections.h"

#include <cmath>

std::optional<PadButton> StickDirections::move(Axis axis, float position) {
    int& leaning = leaning_[axis == Axis::Horizontal ? 0 : 1];
    if (std::fabs(position) < kRelease) {
        leaning = 0;
        return std::nullopt;
    }
    const int way = position > 0 ? 1 : -1;
    // After 0.6 has pressed Right, 0.4 does nothing, but a jump to -0.6 presses Left at once.
    if (std::fabs(position) < kPress || way == leaning) {
        return std::nullopt;
    }
    leaning = way;
    if (axis == Axis::Horizontal) {
        return way > 0 ? PadButton::Right : PadButton::Left;
    }
    return way > 0 ? PadButton::Down : PadButton::Up;
}
