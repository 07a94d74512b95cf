/*
 * Each frame, update finds the top modal's box, asks bandBeside for a band next to it, and moves
 * and resizes its own object to match. Without a modal the board's band is used.
 */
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
        // A hidden box is passed over, so the first active child with the suffix counts.
        if (child->active() && name.size() > kSuffix.size() &&
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
            return *child;
        }
    }
    return panel;
}

// How many messages of one line a room of `height` holds, up to the most beside a panel.
int slotsIn(float height) {
    const float step = MessagePlace::kMessageHeight + MessagePlace::kGap;
    const float room = std::min(height, MessagePlace::kMostBeside);
    // The last message needs no gap after it, hence the added gap: a height of 56 holds (56 + 4) /
    // 30 = 2 messages, while 55 holds one.
    return room < MessagePlace::kMessageHeight
               ? 0
               : static_cast<int>((room + MessagePlace::kGap) / step);
}

}  // namespace

Rect MessagePlace::bandBeside(const Rect* box) const {
    if (box == nullptr) {
        return board_;
    }
    // Centres the band on the box, keeping the board band's width.
    const float x = box->x + (box->w - board_.w) / 2;
    const float roomAbove = box->y - kGap - free_.y;
    const float belowTop = box->y + box->h + kGap;
    const float roomBelow = free_.y + free_.h - belowTop;
    const int slotsAbove = slotsIn(roomAbove);
    const int slotsBelow = slotsIn(roomBelow);
    // A tie goes above the box; below wins only by holding more messages.
    if (slotsAbove > 0 && slotsAbove >= slotsBelow) {
        const float height = std::min(roomAbove, kMostBeside);
        // The band's bottom stays one gap above the box, however tall the band is.
        return {x, box->y - kGap - height, board_.w, height};
    }
    if (slotsBelow > 0) {
        return {x, belowTop, board_.w, std::min(roomBelow, kMostBeside)};
    }
    // With no slot on either side, the band may leave the free area but not pass the screen's top.
    return {x, std::max(box->y - kGap - kMessageHeight, 0.0f), board_.w, kMessageHeight};
}

void MessagePlace::update() {
    const World* world = object().world();
    const Modal* top = world != nullptr ? world->topModal() : nullptr;
    Rect target;
    if (top == nullptr) {
        target = bandBeside(nullptr);
    } else {
        const Rect box = boxOf(top->object()).worldRect();
        target = bandBeside(&box);
    }
    const Rect at = object().worldRect();
    if (at.x != target.x || at.y != target.y) {
        object().setWorldPosition({target.x, target.y});
    }
    if (at.w != target.w || at.h != target.h) {
        object().setSize({target.w, target.h});
    }
}
