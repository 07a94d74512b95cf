/*
 * Lays menu entries side by side in a strip, each a button with its caption at the bottom and its
 * icon above. The entry counter sets the next position, so entries appear in the order they are
 * added.
 */
#include "screens/GameMenu.h"

#include <cassert>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "screens/UiFactory.h"

namespace {
constexpr float kCaptionFont = 13;
constexpr float kCaptionHeight = 20;
}  // namespace

Button& GameMenu::addEntry(const std::string& name, std::string caption) {
    // Entries are 56 apart: the third starts at 112 and ends at 166.
    const float x = static_cast<float>(entries_) * (kEntryWidth + kEntryGap);
    const float height = strip_.size().y;
    assert(x + kEntryWidth <= strip_.size().x && "the menu strip is full: widen it");
    ++entries_;
    Object& entry = UiFactory::makeObject(strip_, name, {x, 0, kEntryWidth, height});
    Button& button = entry.addComponent<Button>();
    UiFactory::makeLabel(
        entry, name + "_label", {0, height - kCaptionHeight - 4, kEntryWidth, kCaptionHeight},
        std::move(caption), UiFactory::style(kCaptionFont, UiFactory::kText, TextAlign::Center));
    // The icon starts at 6 and ends at height - 24, exactly where the caption begins.
    UiFactory::makeObject(entry, name + "_icon", {0, 6, kEntryWidth, height - kCaptionHeight - 10})
        .addComponent<Image>("menu/" + name, UiFactory::kIcon);
    return button;
}
