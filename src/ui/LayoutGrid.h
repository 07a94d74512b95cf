#pragma once

#include <string_view>

#include "engine/base/Geometry.h"
#include "ui/Grid.h"

// A grid of cells placed by the layout data: the row of its first cell (the first object in
// it) and a gap row, whose width is the gap between columns and whose height the gap between
// rows. The grid has as many columns as fit across the parent with the first cell's left
// margin kept on the right too, so a narrower box gets fewer columns from the same rows.
class LayoutGrid {
public:
    static Grid place(std::string_view firstCell, std::string_view gap, Vec2 parent);
};
