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
    // The story panel and the choices stand where the layout places "story_panel" and
    // "event_buttons" on the screen, each choice and scroll button where it places them
    // inside those. Long stories scroll.
    static constexpr float kStoryFont = Theme::kBodyFont;
    // In the phones' layouts (upright, wide) a design unit shows smaller: 18 units are 14.6
    // CSS px on a 390 px wide phone.
    static constexpr float kPhoneStoryFont = Theme::kTextFont;
    static constexpr float kStoryPadding = 12;

    // The story's font in the layout in use.
    static float storyFont();
    // The story's text box: the panel less its margins and the scroll buttons' column.
    static Vec2 storyTextSize();

    // Places both by the screen's layout, wherever parent sits.
    static Parts build(Object& parent);
};
