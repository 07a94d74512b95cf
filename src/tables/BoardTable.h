#pragma once

#include <cstdint>
#include <string>

#include "tables/DataTable.h"

// One square of the ring, in walking order: its kind and its tile on the board's grid.
struct BoardSquareRow {
    std::int32_t square = 0;  // 1 to 38, the row's place
    std::string type;         // the square's kind: its event key and its look
    std::int32_t column = 0;  // the tile on the 13 x 8 grid of the landscape board
    std::int32_t row = 0;
    std::int32_t uprightColumn = 0;  // the tile on the 8 x 13 grid of the upright board
    std::int32_t uprightRow = 0;

    bool operator==(const BoardSquareRow&) const = default;
};

// How a kind of square looks: its colour (its icon is the picture "square/<type>").
struct SquareKindRow {
    std::string type;
    std::string colour;  // #rrggbb

    bool operator==(const SquareKindRow&) const = default;
};

using BoardTable = DataTable<BoardSquareRow>;
using SquareKindTable = DataTable<SquareKindRow>;
