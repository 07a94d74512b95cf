#pragma once

#include "engine/scene/Component.h"
#include "engine/base/Geometry.h"

// Keeps the place of the standard floating messages where they cover nothing they speak
// of: on the board, a band over the banner and the equipment line, clear of the story and
// its choices; while a panel is open, just above that panel's box (at the very top of the
// screen for a box that leaves no room above it). Messages rise, away from the box.
class MessagePlace : public Component {
public:
    static constexpr Rect kBoardBand{270, 136, 420, 44};
    static constexpr float kGap = 4;

    // Where the messages go with `box` (in design units) open; the board band with none.
    static Vec2 placeAbove(const Rect* box);

protected:
    void update() override;
};
