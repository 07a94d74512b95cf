/*
 * Builds the story panel with its label and scroll buttons, and below it the row of hidden choice
 * buttons, and hands back pointers to what the event code drives. Rectangles come from the screen
 * layout and are shifted into the parent's coordinates. The text box size is worked out apart from
 * the building, so the story can be measured without a panel.
 */
#include "events/EventPanel.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "ui/ScreenLayout.h"
#include "ui/ScrollView.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// The scroll buttons' column: the buttons and a little air on their left.
constexpr float kScrollAir = 4;

// Turns a screen rectangle into one relative to parent: with parent at (100, 40), a design corner
// of (130, 60) becomes (30, 20). The size is kept.
Rect placedIn(const Object& parent, Rect design) {
    const Vec2 origin = parent.worldPosition();
    return {design.x - origin.x, design.y - origin.y, design.w, design.h};
}

}  // namespace

float EventPanel::storyFont() {
    return ScreenLayout::layoutName() == "landscape" ? kStoryFont : kPhoneStoryFont;
}

Vec2 EventPanel::storyTextSize() {
    const Rect story = ScreenLayout::place("story_panel");
    // The column stays reserved even while the buttons are hidden, so the wrap width doesn't
    // depend on the story's length. A panel 400 wide with a 30 wide button leaves 400 - 24 - 34 =
    // 342.
    const float scrollColumn = ScreenLayout::place("story_up", {story.w, story.h}).w + kScrollAir;
    return {story.w - 2 * kStoryPadding - scrollColumn, story.h - 2 * kStoryPadding};
}

EventPanel::Parts EventPanel::build(Object& parent) {
    Parts parts;
    const Rect storyRect = ScreenLayout::place("story_panel");
    const Vec2 text = storyTextSize();
    parts.panel = &UiFactory::makePanel(parent, "story_panel", placedIn(parent, storyRect));
    TextStyle story = UiFactory::style(storyFont());
    story.verticalAlign = VerticalAlign::Top;
    parts.storyLabel = &UiFactory::makeLabel(
        *parts.panel, "Proess_Text", {kStoryPadding, kStoryPadding, text.x, text.y}, "", story);
    parts.storyLabel->setAutoHeight(true);
    // Long stories scroll; the buttons show only then.
    ScrollView& scroll = parts.panel->addComponent<ScrollView>();
    scroll.content = &parts.storyLabel->object();
    scroll.padding = kStoryPadding;
    // The scroll buttons are children of the panel and are placed within its size, so they need no
    // shift by the parent's position.
    const Vec2 panelSize{storyRect.w, storyRect.h};
    scroll.up =
        &UiFactory::makeButton(*parts.panel, "story_up", ScreenLayout::place("story_up", panelSize),
                               "▲", Theme::kSmallFont);
    scroll.down = &UiFactory::makeButton(*parts.panel, "story_down",
                                         ScreenLayout::place("story_down", panelSize), "▼",
                                         Theme::kSmallFont);

    const Rect rowRect = ScreenLayout::place("event_buttons");
    Object& row = UiFactory::makeObject(parent, "event_buttons", placedIn(parent, rowRect));
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        const std::string name = "eventbut" + std::to_string(i + 1);
        Button& button = UiFactory::makeButton(row, name, ScreenLayout::place(name, row.size()), "",
                                               Theme::kHeadingFont);
        // Starts hidden; the vector keeps the order of the names, so index 0 is "eventbut1".
        button.object().setActive(false);
        parts.choiceButtons.push_back(&button);
    }
    return parts;
}
