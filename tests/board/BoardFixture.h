#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "board/Dice.h"
#include "board/HeroFigure.h"
#include "board/HeroMovement.h"
#include "board/Square.h"
#include "engine/base/Rng.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "hero/HeroRecord.h"
#include "support/TestGame.h"

// The board as the game screen lays it out, with the dice, the hero and the hero's
// record, started by one frame. `prepare` writes the store before anything starts.
class BoardFixture {
public:
    explicit BoardFixture(const std::function<void(Store&)>& prepare = {}, std::uint64_t seed = 7)
        : rng(seed) {
        if (prepare) {
            prepare(game.store());
        }
        Object& root = game.harness().root();
        record = &game.buildRecord();
        board = &BoardLayout::build(root, game.store());
        dice = &BoardLayout::buildDice(root, {444, 420, 72, 72}, rng, *record);
        hero = &BoardLayout::buildHero(*board, game.store(), *record, *dice);
        movement = hero->getComponent<HeroMovement>();
        display = hero->getComponent<HeroFigure>();
        dice->onStep.add([this] {
            ++rolls;
            movement->playerMove();
        });
        movement->onArrival.add([this](Square& square) {
            walksEndedOn.push_back(square.index());
            facingAtEnd = facing();
        });
        frame();
    }

    Square& square(std::int32_t index) {
        return *board->find(Square::objectName(index))->getComponent<Square>();
    }

    // Which of the hero's pictures shows: "normal", "left", ... or "" for none or several.
    std::string facing() const {
        std::string shown;
        for (const auto& child : hero->children()) {
            if (child->active()) {
                if (!shown.empty()) {
                    return "";
                }
                shown = child->name().substr(std::string("display_").size());
            }
        }
        return shown;
    }

    // The hero stands on the square, centred across it and inside it, clear of the
    // square's name along its bottom.
    bool heroOn(const Square& currentSquare) const {
        const Rect tile = currentSquare.object().worldRect();
        const Rect figure = hero->worldRect();
        const Rect name =
            currentSquare.object().find(currentSquare.object().name() + "_type")->worldRect();
        const float dx = (tile.x + tile.w / 2) - (figure.x + figure.w / 2);
        const bool inside = figure.y >= tile.y && figure.y + figure.h <= tile.y + tile.h;
        const bool clearOfName = figure.y + figure.h <= name.y;
        return dx * dx < 0.01f && inside && clearOfName;
    }

    void frame() { game.harness().frame(); }
    void frames(int count) { game.harness().frames(count); }
    Store& store() { return game.store(); }

    TestGame game;
    Rng rng;
    Object* board = nullptr;
    Dice* dice = nullptr;
    Object* hero = nullptr;
    HeroMovement* movement = nullptr;
    HeroFigure* display = nullptr;
    HeroRecord* record = nullptr;
    // What the hooks saw: rolls settled, the squares walks ended on, the picture then.
    int rolls = 0;
    std::vector<int> walksEndedOn;
    std::string facingAtEnd;
};
