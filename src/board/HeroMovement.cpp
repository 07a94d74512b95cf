/*
 * Moves an object from square to square by following each square's next link. playerMove() starts
 * one timed move, whose end calls finishStep(); that takes a step from the dice and either calls
 * playerMove() again or raises onArrival. A roll of 3 therefore makes three moves and one arrival.
 * placeOn() must have set the current square before the first move, which start() sees to.
 */
#include "board/HeroMovement.h"

#include <cassert>

#include "board/Dice.h"
#include "board/HeroFigure.h"
#include "board/Square.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "hero/HeroRecord.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"
#include "ui/ScreenRegistry.h"

// Each limit is inclusive because a corner is entered along the side it ends: 12 still gives
// "right", 13 is the first "down".
std::string_view HeroMovement::facingTo(std::int32_t index) {
    if (index <= 12) {
        return "right";
    }
    if (index <= 19) {
        return "down";
    }
    if (index <= 31) {
        return "left";
    }
    return "up";
}

void HeroMovement::start() {
    placeOn(store_.getInt(storekeys::kDay, 1));
}

void HeroMovement::playerMove() {
    assert(currentSquare_ != nullptr && currentSquare_->next != nullptr &&
           "the hero walks only on a started board");
    // Advanced before the move begins, so the facing, the target and finishStep() all use the
    // square being entered.
    currentSquare_ = currentSquare_->next;
    display_.setAnimationState(facingTo(currentSquare_->index()));
    object().world()->moveTo(object(), positionOf(*currentSquare_), tunedReal("board.step_seconds"),
                             [this] { finishStep(); });
}

void HeroMovement::finishStep() {
    record_.setDay(record_.day() + 1);
    ScreenRegistry::playSound("step");
    // Taken before the test below, which must count only the steps still to walk.
    dice_.takeStep();
    if (dice_.stepsLeft() > 0) {
        playerMove();
        return;
    }
    display_.setAnimationState("");
    onArrival.raise(*currentSquare_);
}

void HeroMovement::placeOn(std::int32_t index) {
    // Shifted to zero-based for the remainder and back: 0 gives 38, 39 gives 1 and -1 gives 37.
    const std::int32_t onRing =
        ((index - 1) % Square::kSquareCount + Square::kSquareCount) % Square::kSquareCount + 1;
    Object* square = object().world()->root().find(Square::objectName(onRing));
    currentSquare_ = square != nullptr ? square->getComponent<Square>() : nullptr;
    assert(currentSquare_ != nullptr && "the board needs all 38 squares, named \"chess (N)\"");
    object().setPosition(positionOf(*currentSquare_));
}

Vec2 HeroMovement::positionOf(const Square& square) const {
    const Rect tile = square.object().worldRect();
    const Object& hero = object();
    const Vec2 heroScale = hero.worldScale();
    // Over the square's icon, never over its name along the bottom.
    const Vec2 target{tile.x + (tile.w - hero.size().x * heroScale.x) / 2, tile.y + 1};
    const Object* parent = hero.parent();
    if (parent == nullptr) {
        return target;
    }
    // The target is in world units but setPosition() takes local ones: with the parent at x 20 and
    // scale 2, a target of 120 becomes 50. A zero scale gives 0 instead of a division by zero.
    const Vec2 origin = parent->worldPosition();
    const Vec2 parentScale = parent->worldScale();
    return {parentScale.x != 0 ? (target.x - origin.x) / parentScale.x : 0,
            parentScale.y != 0 ? (target.y - origin.y) / parentScale.y : 0};
}
