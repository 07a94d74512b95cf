#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/base/Geometry.h"

class Dice;
class HeroRecord;
class Object;
class Rng;
class Store;

// Builds the board: the ring of 38 squares under "ChessBoard", the dice and the hero.
// The ring runs round a 13 x 8 grid of tiles; the hero walks it clockwise from the top
// left, with the corners at squares 12, 19, 31 and 38.
class BoardLayout {
public:
    static constexpr float kTile = 72;
    static constexpr std::int32_t kColumns = 13;
    static constexpr std::int32_t kRows = 8;
    static constexpr std::array<std::int32_t, 4> kTowns = {1, 12, 20, 31};

    struct Cell {
        std::int32_t column;
        std::int32_t row;
        bool operator==(const Cell&) const = default;
    };

    static Cell cellOf(std::int32_t index);
    static std::string_view typeOf(std::int32_t index);

    // "ChessBoard" with its squares and the towns' TownData.
    static Object& build(Object& parent, Store& store);
    // The dice button "dice_btn", showing its face as the icon pictures "dice/1".."dice/6".
    static Dice& buildDice(Object& parent, Rect rect, Rng& rng, HeroRecord& record);
    // The hero "hero" with its five pictures and its walk; the screen binds the dice's
    // step hook to the walk.
    static Object& buildHero(Object& parent, Store& store, HeroRecord& record, Dice& dice);
};
