#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Hook.h"
#include "engine/scene/Component.h"

class Square;
class Dice;
class HeroFigure;
class HeroRecord;
class Store;

// The hero's walk along the ring and its placing. It lives on the hero's object and
// moves that object; the stored day is the number of the square the hero stands on.
class HeroMovement : public Component {
public:
    HeroMovement(Store& store, HeroRecord& record, Dice& dice, HeroFigure& display)
        : store_(store), record_(record), dice_(dice), display_(display) {}

    // The square the hero stands on, or walks to during a move; from the start on.
    Square* currentSquare() const { return currentSquare_; }
    // Raised with the square the walk ended on, after the hero is back at rest.
    Hook<Square&> onArrival;

    // The walking direction into square `index` of the rectangular ring whose corners
    // are squares 12, 19, 31 and 38.
    static std::string_view facingTo(std::int32_t index);

    // Moves one square along the ring; the walk goes on while the dice has steps left.
    void playerMove();
    // Puts the hero on that square at once: no day passes, no event starts. Numbers
    // outside 1..38 are taken round the ring.
    void placeOn(std::int32_t index);

protected:
    // Places the hero on the square named by the stored day.
    void start() override;

private:
    // A step's end: a day passes, and the walk goes on or ends here.
    void finishStep();
    // The local position that centres the hero on the square.
    Vec2 positionOf(const Square& square) const;

    Store& store_;
    HeroRecord& record_;
    Dice& dice_;
    HeroFigure& display_;
    Square* currentSquare_ = nullptr;
};
