/*
 * Builds the menu's icon buttons and connects buttons to keys and tooltips. The constructor makes
 * one shared bubble and one Hotkeys component, then forwards the world's key presses to that
 * component. addEntry places a button, its caption and its icon, and passes it to bind, which uses
 * bindKey for the key and explain for the tip. Tooltips given out here share the one bubble label.
 */
#include "game/GameMenu.h"

#include <cassert>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/TextMeasurer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "tables/GameWords.h"
#include "ui/Hotkeys.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/Tooltip.h"
#include "ui/TooltipBubble.h"
#include "ui/UiFactory.h"

namespace {
constexpr float kCaptionFont = 13;
constexpr float kSmallestCaptionFont = 10;
constexpr float kCaptionHeight = 20;
constexpr Color kBubble{250, 244, 214, 250};
constexpr Color kBubbleText{34, 30, 40, 255};

Label& makeBubble(Object& overlays) {
    Object& bubble =
        UiFactory::makePanel(overlays, "tooltip", {0, 0, 100, Tooltip::kHeight}, kBubble);
    // The bubble starts hidden, with an empty text and a nominal width of 100.
    bubble.setActive(false);
    bubble.addComponent<TooltipBubble>();
    TextStyle style = UiFactory::style(Tooltip::kFontSize, kBubbleText, TextAlign::Center);
    style.wrap = false;
    return UiFactory::makeLabel(bubble, "tooltip_txt", {0, 0, 100, Tooltip::kHeight}, "", style);
}

// The caption's font: the menu's size, smaller for a caption that would touch its border.
float captionFont(const Object& strip, const std::string& caption, float entryWidth) {
    // Without a world there is no measurer, so the caption keeps size 13. Otherwise the size falls
    // by 0.5 until the text fits or reaches 10, where it stays even if still too wide. A 60 wide
    // entry leaves 54 for the text.
    const World* world = strip.world();
    TextStyle style = UiFactory::style(kCaptionFont);
    style.wrap = false;
    while (world != nullptr && style.fontSize > kSmallestCaptionFont &&
           world->measurer().measure(caption, style, 0).x >
               entryWidth - 2 * GameMenu::kCaptionMargin) {
        style.fontSize -= 0.5f;
    }
    return style.fontSize;
}

}  // namespace

GameMenu::GameMenu(Object& strip, Object& overlays)
    : strip_(strip), bubbleText_(makeBubble(overlays)), hotkeys_(strip.addComponent<Hotkeys>()) {
    // The handler holds the component's address instead of `this`, so it does not depend on the
    // GameMenu.
    Hotkeys* keys = &hotkeys_;
    if (World* world = strip.world()) {
        world->onKey.add([keys](Key key) { keys->press(key); });
    }
}

Button& GameMenu::addEntry(const std::string& name, std::string caption, Key key,
                           const std::string& tip) {
    const Rect placed = ScreenLayout::place(name, strip_.size());
    assert(placed.x >= 0 && placed.y >= 0 && placed.x + placed.w <= strip_.size().x &&
           placed.y + placed.h <= strip_.size().y && "a menu entry lies inside the menu's strip");
    const float width = placed.w;
    const float height = placed.h;
    Object& entry = UiFactory::makeObject(strip_, name, placed);
    Button& button = entry.addComponent<Button>();
    const float font = captionFont(strip_, caption, width);
    // In a 60 high entry the caption spans 36 to 56 and the icon 6 to 36, so they meet without
    // overlapping.
    UiFactory::makeLabel(
        entry, name + "_label", {0, height - kCaptionHeight - 4, width, kCaptionHeight},
        std::move(caption), UiFactory::style(font, Theme::kText, TextAlign::Center));
    UiFactory::makeObject(entry, name + "_icon", {0, 6, width, height - kCaptionHeight - 10})
        .addComponent<Image>("menu/" + name, Theme::kIcon);
    bind(button, key, tip);
    return button;
}

std::string GameMenu::tipWithKey(const std::string& tip, Key key) {
    return gameText("menu.tip_with_key", {{"tip", tip}, {"key", keyLabel(key)}});
}

void GameMenu::bind(Button& button, Key key, const std::string& tip) {
    // The tip names the same key that is bound here, so the two cannot differ.
    bindKey(button, key);
    explain(button, tipWithKey(tip, key));
}

void GameMenu::bindKey(Button& button, Key key) {
    hotkeys_.bind(key, button);
}

void GameMenu::explain(Button& button, std::string tip) {
    button.object().addComponent<Tooltip>(bubbleText_, std::move(tip));
}
