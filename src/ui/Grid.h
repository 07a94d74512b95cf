#pragma once

#include "engine/base/Geometry.h"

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

    // One row of `count` cells the size of `first`, spread over `width` from `first`'s
    // left edge: the outer cells touch the ends and the gaps between cells are equal.
    static constexpr Grid rowAcross(Rect first, float width, int count) {
        const float step = count > 1 ? (width - first.w) / static_cast<float>(count - 1) : 0;
        return {first, step, 0, count};
    }
    // One column of cells the size of `first`, `gap` apart.
    static constexpr Grid column(Rect first, float gap) { return {first, 0, first.h + gap, 1}; }
};
