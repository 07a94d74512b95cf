#pragma once

#include "platform/Geometry.h"

// Cells of one size in rows and columns, counted from the first: a panel's list of
// buttons or cards asks it for the rectangle of each instead of typing them out.
struct Grid {
    // The cell at column 0, row 0.
    Rect first;
    // From one column's left edge to the next, and from one row's top to the next.
    float columnStep = 0;
    float rowStep = 0;
    // Cells to a row, for counting them in reading order.
    int columns = 1;

    constexpr Rect at(int column, int row) const {
        return {first.x + static_cast<float>(column) * columnStep,
                first.y + static_cast<float>(row) * rowStep, first.w, first.h};
    }
    // The index-th cell, row by row.
    constexpr Rect cell(int index) const { return at(index % columns, index / columns); }
};
