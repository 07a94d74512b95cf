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

constexpr float kButtonGap = 9.6f;

Rect placedIn(const Object& parent, Rect design) {
    const Vec2 origin = parent.worldPosition();
    return {design.x - origin.x, design.y - origin.y, design.w, design.h};
}

}  // namespace

Vec2 EventPanel::storyTextSize() {
    const Rect story = ScreenLayout::place("story_panel");
    return {story.w - 2 * kStoryPadding - kScrollColumn, story.h - 2 * kStoryPadding};
}

EventPanel::Parts EventPanel::build(Object& parent) {
    Parts parts;
    const Rect storyRect = ScreenLayout::place("story_panel");
    const Vec2 text = storyTextSize();
    parts.panel = &UiFactory::makePanel(parent, "story_panel", placedIn(parent, storyRect));
    TextStyle story = UiFactory::style(kStoryFont);
    story.verticalAlign = VerticalAlign::Top;
    parts.storyLabel = &UiFactory::makeLabel(
        *parts.panel, "Proess_Text", {kStoryPadding, kStoryPadding, text.x, text.y}, "", story);
    parts.storyLabel->setAutoHeight(true);
    // Long stories scroll; the buttons show only then.
    ScrollView& scroll = parts.panel->addComponent<ScrollView>();
    scroll.content = &parts.storyLabel->object();
    scroll.padding = kStoryPadding;
    const float buttonX = storyRect.w - kStoryPadding / 2 - kScrollColumn + 4;
    scroll.up = &UiFactory::makeButton(*parts.panel, "story_up", {buttonX, 8, 30, 30}, "▲",
                                       Theme::kSmallFont);
    scroll.down = &UiFactory::makeButton(
        *parts.panel, "story_down", {buttonX, storyRect.h - 38, 30, 30}, "▼", Theme::kSmallFont);

    const Rect rowRect = ScreenLayout::place("event_buttons");
    Object& row = UiFactory::makeObject(parent, "event_buttons", placedIn(parent, rowRect));
    const float width =
        (rowRect.w - kButtonGap * static_cast<float>(kButtonCount - 1)) / kButtonCount;
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        const std::string name = "eventbut" + std::to_string(i + 1);
        Button& button = UiFactory::makeButton(
            row, name, {static_cast<float>(i) * (width + kButtonGap), 0, width, rowRect.h}, "",
            Theme::kHeadingFont);
        button.object().setActive(false);
        parts.choiceButtons.push_back(&button);
    }
    return parts;
}
