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

    // `count` cells filling a frame of `frame`'s size from `first` (inside the frame): as
    // many to a row as fit across it, the rows spread down it, the outer cells touching
    // its right and bottom sides. This is how a layout gives a grid: its frame and its
    // first cell, so that a narrower frame takes fewer columns.
    static constexpr Grid filling(Vec2 frame, Rect first, int count) {
        // A frame exactly n cells wide holds n, whatever the rounding of its width.
        constexpr float kSlack = 0.01f;
        const float across = frame.x - first.x;
        const int columns =
            first.w > 0 && across >= first.w ? static_cast<int>((across + kSlack) / first.w) : 1;
        const int rows = (count + columns - 1) / columns;
        const float columnStep =
            columns > 1 ? (across - first.w) / static_cast<float>(columns - 1) : 0;
        const float rowStep =
            rows > 1 ? (frame.y - first.y - first.h) / static_cast<float>(rows - 1) : 0;
        return {first, columnStep, rowStep, columns};
    }
};
