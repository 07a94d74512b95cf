#include "ui/ScreenLayout.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "tables/GameTables.h"

namespace {

// How far along a side the anchor lies: 0 at the start, half in the middle, 1 at the end.
struct AnchorPoint {
    float alongX;
    float alongY;
};

AnchorPoint pointOf(std::string_view anchor) {
    const float x = anchor.ends_with("left") ? 0.0f : anchor.ends_with("right") ? 1.0f : 0.5f;
    const float y = anchor.starts_with("top") ? 0.0f : anchor.starts_with("bottom") ? 1.0f : 0.5f;
    return {x, y};
}

// Pieces are placed by literal names each time one is built (a floating change, a
// message): the row a name finds is kept by the address of the name's characters and
// checked against the name, so a name at a reused address finds its own. Choosing a
// layout starts over, and so does a new install of the tables.
class KeptRows {
public:
    const PlacementRow* find(std::string_view name) {
        if (keptFrom_ != GameTables::installCount()) {
            kept_.clear();
            keptFrom_ = GameTables::installCount();
        }
        const auto found = kept_.find(name.data());
        return found != kept_.end() && found->second.name == name ? found->second.row : nullptr;
    }
    void keep(std::string_view name, const PlacementRow& row) {
        kept_[name.data()] = Entry{std::string(name), &row};
    }

private:
    struct Entry {
        std::string name;
        const PlacementRow* row = nullptr;
    };
    std::unordered_map<const char*, Entry> kept_;
    std::uint64_t keptFrom_ = 0;
};

struct LayoutInUse {
    std::string name = "landscape";
    Vec2 screen = ScreenLayout::kLandscapeScreen;
    Insets safeArea;
    KeptRows rows;
};

LayoutInUse& inUse() {
    static LayoutInUse layout;
    return layout;
}

const PlacementRow& lookUpRow(std::string_view name) {
    static const PlacementRow kNowhere;
    const auto& layouts = GameTables::instance().layouts;
    if (const auto chosen = layouts.find(inUse().name); chosen != layouts.end()) {
        if (const PlacementRow* row = chosen->second.find(name)) {
            return *row;
        }
    }
    if (const PlacementRow* row = layouts.at("landscape").find(name)) {
        return *row;
    }
    assert(false && "every placement the code asks for is in the layout data");
    return kNowhere;
}

const PlacementRow& rowNamed(std::string_view name) {
    KeptRows& kept = inUse().rows;
    if (const PlacementRow* row = kept.find(name)) {
        return *row;
    }
    const PlacementRow& row = lookUpRow(name);
    kept.keep(name, row);
    return row;
}

}  // namespace

void ScreenLayout::use(std::string layout, Vec2 screen) {
    inUse() = {std::move(layout), screen, {}, {}};
}

void ScreenLayout::use(const LayoutChoice& choice) {
    inUse() = {choice.layout, choice.screen, choice.safeArea, {}};
}

const std::string& ScreenLayout::layoutName() {
    return inUse().name;
}

Vec2 ScreenLayout::screen() {
    return inUse().screen;
}

Rect ScreenLayout::wholeScreen() {
    return {0, 0, screen().x, screen().y};
}

Rect ScreenLayout::safeRect() {
    const Insets& inset = inUse().safeArea;
    const Vec2 whole = screen();
    return {inset.left, inset.top, whole.x - inset.left - inset.right,
            whole.y - inset.top - inset.bottom};
}

Rect ScreenLayout::place(std::string_view name) {
    return placeIn(name, safeRect());
}

Rect ScreenLayout::place(std::string_view name, Vec2 parent) {
    const PlacementRow& row = rowNamed(name);
    const AnchorPoint point = pointOf(row.anchor);
    return {parent.x * point.alongX + row.x - row.width * point.alongX,
            parent.y * point.alongY + row.y - row.height * point.alongY, row.width, row.height};
}

Rect ScreenLayout::placeIn(std::string_view name, Rect parentRect) {
    const Rect inside = place(name, {parentRect.w, parentRect.h});
    return {parentRect.x + inside.x, parentRect.y + inside.y, inside.w, inside.h};
}
