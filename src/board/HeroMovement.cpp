#include "board/HeroMovement.h"

#include <cassert>

#include "board/Chess.h"
#include "board/DiceManage.h"
#include "board/PlayerDisplayManage.h"
#include "hero/HeroRecord.h"
#include "platform/Object.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "save/StoreKeys.h"
#include "ui/ScreenRegistry.h"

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
    tranformToChess(store_.getInt(storekeys::kDay, 1));
}

void HeroMovement::playerMove() {
    assert(chess != nullptr && chess->nextchess != nullptr &&
           "the hero walks only on a started board");
    chess = chess->nextchess;
    display_.setAnimationState(facingTo(chess->index()));
    object().world()->moveTo(object(), placeOn(*chess), kMoveSeconds,
                             [this] { OnPlayerMoveComplete(); });
}

void HeroMovement::OnPlayerMoveComplete() {
    assert(HeroRecord::instance != nullptr && "the player record keeps the calendar");
    HeroRecord::instance->setDay(HeroRecord::instance->day() + 1);
    ScreenRegistry::playSound("step");
    dice_.steps -= 1;
    if (dice_.steps > 0) {
        playerMove();
        return;
    }
    display_.setAnimationState("");
    OnMoveComplete.raise(*chess);
}

void HeroMovement::tranformToChess(std::int32_t indexchess) {
    const std::int32_t onRing =
        ((indexchess - 1) % Chess::kSquareCount + Chess::kSquareCount) % Chess::kSquareCount + 1;
    Object* square = object().world()->root().find(Chess::objectName(onRing));
    chess = square != nullptr ? square->getComponent<Chess>() : nullptr;
    assert(chess != nullptr && "the board needs all 38 squares, named \"chess (N)\"");
    object().setPosition(placeOn(*chess));
}

Vec2 HeroMovement::placeOn(const Chess& square) const {
    const Rect tile = square.object().worldRect();
    const Object& hero = object();
    const Vec2 heroScale = hero.worldScale();
    // Over the square's icon, never over its name along the bottom.
    const Vec2 target{tile.x + (tile.w - hero.size().x * heroScale.x) / 2, tile.y + 1};
    const Object* parent = hero.parent();
    if (parent == nullptr) {
        return target;
    }
    const Vec2 origin = parent->worldPosition();
    const Vec2 parentScale = parent->worldScale();
    return {parentScale.x != 0 ? (target.x - origin.x) / parentScale.x : 0,
            parentScale.y != 0 ? (target.y - origin.y) / parentScale.y : 0};
}
