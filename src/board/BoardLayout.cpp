#include "board/BoardLayout.h"

#include <array>
#include <cassert>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "board/Dice.h"
#include "board/HeroFigure.h"
#include "board/HeroMovement.h"
#include "board/Square.h"
#include "board/TownData.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/scene/Object.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// Each kind's colour; its icon is the picture "square/<kind>" (assets/icons.txt).
struct SquareLook {
    std::string_view type;
    Color tint;
};

constexpr std::array<SquareLook, 12> kLooks = {{
    {"基地", {176, 132, 78, 255}},
    {"平原", {122, 150, 70, 255}},
    {"草原", {66, 136, 72, 255}},
    {"树林", {34, 92, 56, 255}},
    {"海边", {52, 120, 168, 255}},
    {"副本", {98, 70, 118, 255}},
    {"魔王城堡", {132, 30, 42, 255}},
    {"驿站", {168, 110, 52, 255}},
    {"雇佣兵同伴", {140, 84, 62, 255}},
    {"港口", {36, 76, 136, 255}},
    {"修行", {164, 140, 52, 255}},
    {"传送门", {112, 64, 176, 255}},
}};

// Squares 1..38 in walking order: the home town and open country first, woods and
// dungeons down to the castle in the far corner, a frontier town and the coast with its
// port, then the wilder way home.
// clang-format off
constexpr std::array<std::string_view, 38> kRing = {
    // 1-12, top row, left to right
    "基地", "平原", "平原", "驿站", "树林", "树林", "修行", "平原", "草原", "雇佣兵同伴", "草原", "基地",
    // 13-19, right side, downwards
    "草原", "副本", "树林", "传送门", "树林", "副本", "魔王城堡",
    // 20-31, bottom row, right to left
    "基地", "平原", "驿站", "海边", "港口", "海边", "海边", "雇佣兵同伴", "树林", "修行", "草原", "基地",
    // 32-38, left side, upwards
    "副本", "平原", "树林", "草原", "副本", "平原", "副本",
};
// clang-format on

constexpr float kGap = 2;
// The hero stands on the icon, leaving the square's name below it readable.
constexpr float kHeroSize = 44;
constexpr Color kHeroFigure{255, 240, 214, 255};

// An icon on a square is a pale shade of the square's own colour: two thirds of the way to
// white reads clearly on every kind, the dark woods and the bright town alike.
Color iconTintOn(Color square) {
    auto pale = [](std::uint8_t channel) {
        return static_cast<std::uint8_t>(channel + (255 - channel) * 2 / 3);
    };
    return {pale(square.r), pale(square.g), pale(square.b), 255};
}

const SquareLook& lookOf(std::string_view type) {
    for (const SquareLook& look : kLooks) {
        if (look.type == type) {
            return look;
        }
    }
    assert(false && "every square type of the ring needs a look");
    return kLooks.front();
}

void addSquare(Object& board, std::int32_t index, std::string picture, Store& store) {
    const BoardLayout::Cell cell = BoardLayout::cellOf(index);
    const std::string name = Square::objectName(index);
    const float side = BoardLayout::kTile - 2 * kGap;
    Object& square = UiFactory::makeObject(
        board, name,
        {static_cast<float>(cell.column) * BoardLayout::kTile + kGap,
         static_cast<float>(cell.row) * BoardLayout::kTile + kGap, side, side});
    const SquareLook& look = lookOf(BoardLayout::typeOf(index));
    square.addComponent<Image>(std::move(picture), look.tint);
    square.addComponent<Square>(store);
    UiFactory::makeObject(square, name + "_icon", {0, 6, side, 38})
        .addComponent<Image>("square/" + std::string(look.type), iconTintOn(look.tint));
    UiFactory::makeLabel(square, name + "_type", {0, 46, side, 18}, std::string(look.type),
                         UiFactory::style(12, Theme::kText, TextAlign::Center));
}

Object& addDisplay(Object& hero, std::string_view facing, std::string_view arrow, Rect arrowRect) {
    const std::string name = "display_" + std::string(facing);
    Object& display = UiFactory::makeObject(hero, name, {0, 0, kHeroSize, kHeroSize});
    display.addComponent<Image>("hero_" + std::string(facing), Color{20, 20, 30, 150});
    UiFactory::makeObject(display, name + "_figure", {4, 4, kHeroSize - 8, kHeroSize - 8})
        .addComponent<Image>("hero/figure", kHeroFigure);
    if (!arrow.empty()) {
        UiFactory::makeLabel(
            display, name + "_arrow", arrowRect, std::string(arrow),
            UiFactory::style(Theme::kSmallFont, Color{255, 230, 120, 255}, TextAlign::Center));
    }
    return display;
}

}  // namespace

BoardLayout::Cell BoardLayout::cellOf(std::int32_t index) {
    assert(index >= 1 && index <= Square::kSquareCount && "squares are numbered 1 to 38");
    if (index == 38) {
        return {0, 0};
    }
    if (index <= 12) {
        return {index, 0};
    }
    if (index <= 18) {
        return {12, index - 12};
    }
    if (index == 19) {
        return {12, 7};
    }
    if (index <= 31) {
        return {12 - (index - 19), 7};
    }
    return {0, 7 - (index - 31)};
}

std::string_view BoardLayout::typeOf(std::int32_t index) {
    assert(index >= 1 && index <= Square::kSquareCount && "squares are numbered 1 to 38");
    return kRing[static_cast<std::size_t>(index - 1)];
}

Object& BoardLayout::build(Object& parent, Store& store) {
    Object& board = UiFactory::makeObject(parent, "ChessBoard",
                                          {kOrigin.x, kOrigin.y, kColumns * kTile, kRows * kTile});
    // Squares of one type share art, told apart by a running number: "平原_1", "平原_2".
    std::map<std::string_view, int> seen;
    for (std::int32_t index = 1; index <= Square::kSquareCount; ++index) {
        const std::string_view type = typeOf(index);
        addSquare(board, index, std::string(type) + "_" + std::to_string(++seen[type]), store);
    }
    TownData& towns = board.addComponent<TownData>();
    auto town = [&board](std::int32_t index) {
        return board.find(Square::objectName(index))->getComponent<Square>();
    };
    towns.town1 = town(kTowns[0]);
    towns.town2 = town(kTowns[1]);
    towns.town3 = town(kTowns[2]);
    towns.town4 = town(kTowns[3]);
    return board;
}

Dice& BoardLayout::buildDice(Object& parent, Rect rect, Rng& rng) {
    Object& object = UiFactory::makeObject(parent, "dice_btn", rect);
    // The face is drawn first; the button on top only darkens it while the dice is busy.
    object.addComponent<Image>("dice/6", Color{245, 238, 220, 255});
    Button& button = object.addComponent<Button>(Button::Look{
        {0, 0, 0, 0}, {0, 0, 0, 50}, {20, 20, 30, 150}, Theme::kPanelBorder, {255, 255, 255, 40}});
    Dice& dice = object.addComponent<Dice>(rng);
    dice.sprites = {"dice/1", "dice/2", "dice/3", "dice/4", "dice/5", "dice/6"};
    dice.dice_btn = &button;
    button.onClick.add([&dice] { dice.press(); });
    return dice;
}

Object& BoardLayout::buildHero(Object& parent, Store& store, Dice& dice) {
    Object& hero = UiFactory::makeObject(parent, "hero", {0, 0, kHeroSize, kHeroSize});
    HeroFigure& display = hero.addComponent<HeroFigure>();
    display.atRest = &addDisplay(hero, "normal", "", {});
    display.walkingLeft = &addDisplay(hero, "left", "◀", {-8, 13, 18, 18});
    display.walkingRight = &addDisplay(hero, "right", "▶", {34, 13, 18, 18});
    display.walkingUp = &addDisplay(hero, "up", "▲", {13, -7, 18, 18});
    display.walkingDown = &addDisplay(hero, "down", "▼", {13, 31, 18, 18});
    display.setAnimationState("");
    hero.addComponent<HeroMovement>(store, dice, display);
    return hero;
}
