#include "ui/LayoutGrid.h"

#include <algorithm>
#include <cmath>

#include "ui/ScreenLayout.h"

Grid LayoutGrid::place(std::string_view firstCell, std::string_view gap, Vec2 parent) {
    const Rect first = ScreenLayout::place(firstCell, parent);
    const Rect between = ScreenLayout::place(gap, parent);
    const float columnStep = first.w + between.w;
    // A hundredth of a unit keeps a row that fits exactly from losing a column to rounding.
    const float across = (parent.x - 2 * first.x + between.w) / columnStep + 0.01f;
    const int columns = std::max(1, static_cast<int>(std::floor(across)));
    return {first, columnStep, first.h + between.h, columns};
}
