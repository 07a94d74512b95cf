#include "ui/MessagePlace.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace {

// A panel's content is its box, "<panel>_box"; a panel without one is all content.
const Object& boxOf(const Object& panel) {
    constexpr std::string_view kSuffix = "_box";
    for (const auto& child : panel.children()) {
        const std::string& name = child->name();
        if (child->active() && name.size() > kSuffix.size() &&
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
            return *child;
        }
    }
    return panel;
}

}  // namespace

Vec2 MessagePlace::placeAbove(const Rect* box) {
    if (box == nullptr) {
        return {kBoardBand.x, kBoardBand.y};
    }
    const float above = box->y - kGap - kBoardBand.h;
    return {box->x + (box->w - kBoardBand.w) / 2, std::max(above, 0.0f)};
}

void MessagePlace::update() {
    const World* world = object().world();
    const Modal* top = world != nullptr ? world->topModal() : nullptr;
    Vec2 target;
    if (top == nullptr) {
        target = placeAbove(nullptr);
    } else {
        const Rect box = boxOf(top->object()).worldRect();
        target = placeAbove(&box);
    }
    const Rect at = object().worldRect();
    if (at.x != target.x || at.y != target.y) {
        object().setWorldPosition(target);
    }
}
