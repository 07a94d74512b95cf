/*
 * Keeps one scroll offset, clamped between 0 and the overflow, and turns it into the content's y
 * position. Button presses and changes of the content's height both end in place(), which moves
 * the content and refreshes the buttons.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"

void ScrollView::start() {
    assert(content != nullptr && up != nullptr && down != nullptr && "wire the scroll view");
    object().setClipsChildren(true);
    up->onClick.add([this] { scrollBy(-step); });
    down->onClick.add([this] { scrollBy(step); });
    place();
}

// The padding counts at both ends: content 500 high in an object 400 high with padding 12
// overflows by 500 + 24 - 400 = 124.
float ScrollView::overflow() const {
    return std::max(0.0f, content->size().y + 2 * padding - object().size().y);
}

void ScrollView::scrollBy(float delta) {
    offset_ = std::clamp(offset_ + delta, 0.0f, overflow());
    place();
}

void ScrollView::update() {
    if (content->size().y != lastHeight_) {
        // A new story is read from its beginning.
        lastHeight_ = content->size().y;
        offset_ = 0;
        place();
    }
}

void ScrollView::place() {
    content->setPosition({content->position().x, padding - offset_});
    const bool scrolls = overflow() > 0;
    up->object().setActive(scrolls);
    down->object().setActive(scrolls);
    up->setInteractable(offset_ > 0);
    down->setInteractable(offset_ < overflow());
}
