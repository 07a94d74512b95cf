/*
 * Fills a bubble with this object's text, sizes it to the text and places it by the object's
 * rectangle. Hovering, pressing and disabling lead to show() or hide(), and showing_ records that
 * this tooltip opened the bubble, so hide() does nothing before a show().
 */
#include "ui/Tooltip.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/TextMeasurer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

void Tooltip::start() {
    // The button lives on this object, so the hook never outlives the tooltip.
    if (auto* button = object().getComponent<Button>()) {
        button->onClick.add([this] { hide(); });
    }
}

void Tooltip::pointerHover(bool over) {
    if (over) {
        show();
    } else {
        hide();
    }
}

void Tooltip::show() {
    const World* world = object().world();
    if (world != nullptr && world->topModal() != nullptr) {
        return;
    }
    Object& bubble = *bubbleText_.object().parent();
    bubbleText_.setText(text_);
    const float textWidth = world != nullptr
                                ? world->measurer().measure(text_, bubbleText_.style(), 0).x
                                : kFontSize * static_cast<float>(text_.size());
    const float width = textWidth + 2 * kPaddingX;
    bubble.setSize({width, kHeight});
    bubbleText_.object().setPosition({kPaddingX, 0});
    bubbleText_.object().setSize({textWidth, kHeight});

    const Rect over = object().worldRect();
    const float x =
        std::clamp(over.x + (over.w - width) / 2, 0.0f, ScreenLayout::screen().x - width);
    // The bubble's top when it sits kGap over the object. A negative value would leave the screen,
    // so the bubble then goes kGap below the object's bottom edge.
    const float above = over.y - kGap - kHeight;
    bubble.setWorldPosition({x, above >= 0 ? above : over.y + over.h + kGap});
    bubble.setActive(true);
    showing_ = true;
}

void Tooltip::hide() {
    if (!showing_) {
        return;
    }
    // Cleared even when the bubble is left alone, so a second hide() cannot close it later.
    showing_ = false;
    // Another button's tooltip may have taken the bubble since.
    if (bubbleText_.text() == text_) {
        bubbleText_.object().parent()->setActive(false);
    }
}
