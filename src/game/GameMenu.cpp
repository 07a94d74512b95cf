#include "game/GameMenu.h"

#include <cassert>

#include "platform/Button.h"
#include "platform/Object.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {
constexpr float kIconFont = 24;
constexpr float kCaptionFont = 13;
constexpr float kCaptionHeight = 20;
}  // namespace

Button& GameMenu::addEntry(const std::string& name, std::string caption, std::string icon) {
    const float x = static_cast<float>(entries_) * (kEntryWidth + kEntryGap);
    const float height = strip_.size().y;
    assert(x + kEntryWidth <= strip_.size().x && "the menu strip is full: widen it");
    ++entries_;
    Object& entry = UiFactory::makeObject(strip_, name, {x, 0, kEntryWidth, height});
    Button& button = entry.addComponent<Button>();
    UiFactory::makeLabel(
        entry, name + "_label", {0, height - kCaptionHeight - 4, kEntryWidth, kCaptionHeight},
        std::move(caption), UiFactory::style(kCaptionFont, Theme::kText, TextAlign::Center));
    UiFactory::makeLabel(entry, name + "_icon", {0, 4, kEntryWidth, height - kCaptionHeight - 6},
                         std::move(icon),
                         UiFactory::style(kIconFont, Theme::kText, TextAlign::Center));
    return button;
}
