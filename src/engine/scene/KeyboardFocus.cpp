/*
 * Moves a keyboard focus among the buttons of a world, presses the focused one and draws a ring
 * round it. The focus is kept as a plain pointer to an object, while the list of candidates is
 * gathered and sorted anew for each focus key, so it follows whatever is shown at that moment.
 * Reads of the focus for keys and drawing go through one check that the button can still be
 * pressed, so a hidden or disabled button loses its effect without being cleared. The pointer owns
 * nothing, so forget has to run before its object is gone.
 */
#include "engine/scene/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"

namespace {

constexpr Color kRing{255, 214, 90, 255};
constexpr float kRingGap = 3;
constexpr float kRingThickness = 3;
// Sideways distance counts this many times the distance ahead, so an arrow keeps to its
// row or column before it takes a nearer button off to the side.
constexpr float kSidewaysWeight = 3;
// A button whose middle is less than this far ahead is beside, not ahead.
constexpr float kAhead = 1;

Vec2 middle(const Button& button) {
    const Rect rect = button.object().worldRect();
    return {rect.x + rect.w / 2, rect.y + rect.h / 2};
}

bool focusable(const Button& button) {
    if (!button.isLive() || !button.interactable()) {
        return false;
    }
    const Object& object = button.object();
    const World* world = object.world();
    if (world == nullptr || !object.activeInHierarchy() || !world->inputReaches(object)) {
        return false;
    }
    const Vec2 centre = middle(button);
    // Scroll areas can be nested, so the middle has to lie inside each clipping ancestor, not just
    // the closest. A button partly scrolled away still counts while its middle shows.
    for (const Object* above = object.parent(); above != nullptr; above = above->parent()) {
        if (above->clipsChildren() && !above->worldRect().contains(centre)) {
            return false;
        }
    }
    return true;
}

// Walks depth first, parent before children. A node that is not live ends the walk there, since
// nothing below it can be live.
void collect(const Object& node, std::vector<Button*>& out) {
    if (!node.activeInHierarchy()) {
        return;
    }
    if (Button* button = node.getComponent<Button>(); button != nullptr && focusable(*button)) {
        out.push_back(button);
    }
    for (const auto& child : node.children()) {
        collect(*child, out);
    }
}

// Rows from the top, each from the left: a button joins the row of the one above it in
// the sort while their middles are less than half the lower one's height apart.
void sortInReadingOrder(std::vector<Button*>& buttons) {
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const Button* a, const Button* b) { return middle(*a).y < middle(*b).y; });
    // Distances are taken from the row's first button, not from the previous one, so a slanting
    // line of buttons does not run together into one row. With buttons 40 high and middles at 100,
    // 115 and 125, the second joins (15 < 20) and the third starts a new row (25).
    auto rowStart = buttons.begin();
    while (rowStart != buttons.end()) {
        const float rowY = middle(**rowStart).y;
        auto rowEnd = rowStart + 1;
        while (rowEnd != buttons.end() &&
               middle(**rowEnd).y - rowY < (*rowEnd)->object().worldRect().h / 2) {
            ++rowEnd;
        }
        std::stable_sort(rowStart, rowEnd, [](const Button* a, const Button* b) {
            return middle(*a).x < middle(*b).x;
        });
        rowStart = rowEnd;
    }
}

// Screen y grows downwards, so up is -1. Any key but Up, Down and Left counts as right; step deals
// with Tab and Shift+Tab before it asks.
Vec2 directionOf(Key key) {
    switch (key) {
        case Key::Up:
            return {0, -1};
        case Key::Down:
            return {0, 1};
        case Key::Left:
            return {-1, 0};
        default:
            return {1, 0};
    }
}

// The nearest button ahead on the arrow's side; with none ahead the arrow wraps round to
// the far side, to the button farthest back on the same row or column.
Button* nearestOnSide(const std::vector<Button*>& order, const Button& from, Key key) {
    const Vec2 direction = directionOf(key);
    const Vec2 start = middle(from);
    Button* ahead = nullptr;
    Button* wrapped = nullptr;
    float bestAhead = std::numeric_limits<float>::max();
    float bestWrapped = std::numeric_limits<float>::max();
    for (Button* candidate : order) {
        if (candidate == &from) {
            continue;
        }
        const Vec2 at = middle(*candidate);
        const float dx = at.x - start.x;
        const float dy = at.y - start.y;
        // The dot product gives the distance along the arrow, the cross product the distance off
        // its line. For Right, a button 100 ahead on the row scores 100, while one 40 ahead and 30
        // lower scores 40 + 3 * 30 = 130 and loses.
        const float forward = dx * direction.x + dy * direction.y;
        const float sideways = std::fabs(dx * direction.y - dy * direction.x);
        const float score = forward + kSidewaysWeight * sideways;
        if (forward >= kAhead && score < bestAhead) {
            bestAhead = score;
            ahead = candidate;
        }
        // Kept for all candidates but used only when none is ahead. Buttons behind have a negative
        // forward, so the lowest score is the farthest back: 200 back on the row gives -200 and
        // beats 250 back but 30 off it, which gives -160.
        if (score < bestWrapped) {
            bestWrapped = score;
            wrapped = candidate;
        }
    }
    return ahead != nullptr ? ahead : wrapped;
}

bool backwards(Key key) {
    return key == Key::BackTab || key == Key::Up || key == Key::Left;
}

bool movesFocus(Key key) {
    return key >= Key::Tab && key <= Key::Right;
}

}  // namespace

std::vector<Button*> KeyboardFocus::candidates(const World& world) {
    std::vector<Button*> buttons;
    const Modal* top = world.topModal();
    collect(top != nullptr ? top->object() : world.root(), buttons);
    sortInReadingOrder(buttons);
    return buttons;
}

Button* KeyboardFocus::step(const std::vector<Button*>& order, const Button* from, Key key) {
    if (order.empty()) {
        return nullptr;
    }
    const auto at = std::find(order.begin(), order.end(), from);
    // With no focus yet, or one that is no longer a candidate, the key enters the list from the
    // end it comes from: Tab takes the first button, Shift+Tab the last.
    if (at == order.end()) {
        return backwards(key) ? order.back() : order.front();
    }
    if (key == Key::Tab || key == Key::BackTab) {
        const auto size = static_cast<std::ptrdiff_t>(order.size());
        // Going back adds size - 1 instead of taking 1 away, so the remainder is never negative:
        // from the first of 4 buttons, (0 + 3) % 4 gives the last.
        const std::ptrdiff_t next = (at - order.begin() + (key == Key::Tab ? 1 : size - 1)) % size;
        return order[static_cast<std::size_t>(next)];
    }
    Button* nearest = nearestOnSide(order, **at, key);
    // Nothing is found when the focused button is the only one; the focus then stays.
    return nearest != nullptr ? nearest : *at;
}

bool KeyboardFocus::handleKey(World& world, Key key) {
    if (movesFocus(key)) {
        Button* next = step(candidates(world), focused(world), key);
        Object* target = next != nullptr ? &next->object() : nullptr;
        if (target != focused_) {
            focused_ = target;
            world.markDirty();
        }
        // The key counts as used even when there is no button to move to.
        return true;
    }
    if (key == Key::Enter || key == Key::Space) {
        if (Button* button = focused(world)) {
            button->press();
            return true;
        }
    }
    return false;
}

Button* KeyboardFocus::focused(const World& world) const {
    // The pointer may belong to another world than the one asked about; its focus does not count
    // here.
    if (focused_ == nullptr || focused_->world() != &world) {
        return nullptr;
    }
    Button* button = focused_->getComponent<Button>();
    return button != nullptr && focusable(*button) ? button : nullptr;
}

void KeyboardFocus::clear(World& world) {
    if (focused_ != nullptr) {
        focused_ = nullptr;
        world.markDirty();
    }
}

// Compares addresses only, so it reads nothing from the object.
void KeyboardFocus::forget(const Object& object) {
    if (focused_ == &object) {
        focused_ = nullptr;
    }
}

void KeyboardFocus::draw(const World& world, Renderer& renderer) const {
    const Button* button = focused(world);
    if (button == nullptr) {
        return;
    }
    const Rect rect = button->object().worldRect();
    renderer.outlineRect(
        {rect.x - kRingGap, rect.y - kRingGap, rect.w + 2 * kRingGap, rect.h + 2 * kRingGap}, kRing,
        kRingThickness);
}
