#pragma once

#include <string>

#include "tables/DataTable.h"

// Where one piece of a screen stands: a rect of `width` x `height` whose `anchor` point
// (top-left, top, top-right, left, centre, right, bottom-left, bottom or bottom-right) lies
// `x`, `y` design units from the same point of its parent (the screen, or the object the
// screen code builds it in).
struct PlacementRow {
    std::string name;
    std::string anchor;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const PlacementRow&) const = default;
};

using LayoutTable = DataTable<PlacementRow>;
