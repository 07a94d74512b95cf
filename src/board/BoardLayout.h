#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/base/Geometry.h"

class Dice;
class Object;
class Rng;
class Store;

// Builds the board: the ring of 38 squares under "ChessBoard", the dice and the hero.
// The ring runs round the border of a grid of tiles, the hero walking it clockwise from the
// top left: a 13 x 8 grid in landscape (corners at squares 12, 19, 31 and 38), an 8 x 13 one
// upright (corners at 7, 19, 26 and 38). The board's placement fills the grid, so a tile is
// its width over the grid's columns.
class BoardLayout {
public:
    static constexpr std::array<std::int32_t, 4> kTowns = {1, 12, 20, 31};

    struct Cell {
        std::int32_t column;
        std::int32_t row;
        bool operator==(const Cell&) const = default;
    };
    struct Grid {
        std::int32_t columns;
        std::int32_t rows;
    };

    // The ring's grid in the layout in use.
    static Grid grid();
    // The square's tile in the layout in use.
    static Cell cellOf(std::int32_t index);
    static std::string_view typeOf(std::int32_t index);

    // "ChessBoard" with its squares and the towns' TownData.
    static Object& build(Object& parent, Store& store);
    // The dice button "dice_btn", showing its face as the icon pictures "dice/1".."dice/6".
    static Dice& buildDice(Object& parent, Rect rect, Rng& rng);
    // The hero "hero" with its five pictures and its walk; the screen binds the dice's
    // step hook to the walk.
    static Object& buildHero(Object& parent, Store& store, Dice& dice);
};
