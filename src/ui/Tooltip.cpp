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
    const Rect line = ScreenLayout::place("tooltip");
    const Rect inset = ScreenLayout::place("tooltip_txt", {line.w, line.h});
    const float screenWidth = ScreenLayout::screen().x;
    const float widest = screenWidth - 2 * inset.x;
    TextStyle style = bubbleText_.style();
    style.wrap = false;
    const auto measure = [&](float wrapWidth) {
        return world != nullptr
                   ? world->measurer().measure(text_, style, wrapWidth)
                   : Vec2{style.fontSize * static_cast<float>(text_.size()), style.fontSize};
    };
    const Vec2 oneLine = measure(0);
    Vec2 text = oneLine;
    if (oneLine.x > widest) {
        style.wrap = true;
        text = {widest, measure(widest).y};
    }
    if (style.wrap != bubbleText_.style().wrap) {
        bubbleText_.setStyle(style);
    }
    const float width = text.x + 2 * inset.x;
    const float height = line.h + text.y - oneLine.y;
    bubble.setSize({width, height});
    bubbleText_.object().setPosition({inset.x, inset.y});
    bubbleText_.object().setSize({text.x, height});

    const Rect over = object().worldRect();
    const float x = std::clamp(over.x + (over.w - width) / 2, 0.0f, screenWidth - width);
    const float above = over.y - kGap - height;
    bubble.setWorldPosition({x, above >= 0 ? above : over.y + over.h + kGap});
    bubble.setActive(true);
    showing_ = true;
}

void Tooltip::hide() {
    if (!showing_) {
        return;
    }
    showing_ = false;
    // Another button's tooltip may have taken the bubble since.
    if (bubbleText_.text() == text_) {
        bubbleText_.object().parent()->setActive(false);
    }
}
