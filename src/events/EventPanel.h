#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "ui/Theme.h"

class Button;
class Label;
class Object;

// The story panel in the board's inner area and the row of choice buttons under it.
class EventPanel {
public:
    struct Parts {
        Object* panel = nullptr;
        // The story label, sizing itself to its text.
        Label* storyLabel = nullptr;
        // "eventbut1" .. "eventbut6", left to right, hidden until an event offers them.
        std::vector<Button*> choiceButtons;
    };

    static constexpr std::size_t kButtonCount = 6;
    // Design rects of the 960 x 640 screen.
    // Long stories scroll; the menu strip under the choices takes the rest of the ring,
    // the equipment line and a banner strip the top of it.
    static constexpr Rect kStoryRect{96, 186, 768, 232};
    // The dice sits at the right, beside the choices and the menu strip; the row ends short
    // of the auto-roll switch above the dice (x 756).
    static constexpr Rect kButtonRow{96, 424, 652, 46};
    static constexpr float kStoryFont = Theme::kBodyFont;
    static constexpr float kStoryPadding = 12;
    // The story's width: the panel less its margins and the scroll buttons' column.
    static constexpr float kScrollColumn = 34;
    static constexpr float kStoryTextWidth = kStoryRect.w - 2 * kStoryPadding - kScrollColumn;

    // Places both by design coordinates, wherever parent sits.
    static Parts build(Object& parent);
};
