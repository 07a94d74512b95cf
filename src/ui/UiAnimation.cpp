/*
 * Steps an image through a list of pictures. No position is stored: update() takes it from
 * frame(), which looks the shown picture up, so a picture outside the list counts as 0 and the
 * next step shows the first.
 */
#include "ui/UiAnimation.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Object.h"
#include "engine/widgets/Image.h"

std::int32_t UiAnimation::frame() const {
    if (image == nullptr) {
        return 0;
    }
    const auto found = std::find(sprites.begin(), sprites.end(), image->picture());
    if (found == sprites.end()) {
        return 0;
    }
    return static_cast<std::int32_t>(found - sprites.begin()) + 1;
}

void UiAnimation::setFrame(std::int32_t v) {
    if (image == nullptr || sprites.empty()) {
        return;
    }
    // 64 bits, so v - 1 cannot overflow at the bottom of the range.
    const auto n = static_cast<std::int64_t>(sprites.size());
    // With n = 4, v = 5 gives index 0, and v = 0 gives (-1 + 4) % 4 = 3, the last picture.
    const std::int64_t index = ((static_cast<std::int64_t>(v) - 1) % n + n) % n;
    image->setPicture(sprites[static_cast<std::size_t>(index)]);
}

void UiAnimation::start() {
    image = object().getComponent<Image>();
    assert(image != nullptr && "an animation needs an Image on its own object");
}

void UiAnimation::update() {
    if (sprites.empty()) {
        return;
    }
    if (currentTime > frameRate) {
        setFrame(frame() + 1);
        currentTime = 0;
    }
    currentTime += 1;
}
