/*
 * Builds the board's objects from the game tables and the current screen layout: the squares with
 * their icons and names, the dice button, and the hero with a picture for each direction. The
 * layout's name picks both the grid and the pair of table columns that give a square its cell, so
 * the two stay in step. The hero's movement takes a reference to the dice, so buildDice has to run
 * before buildHero.
 */
#include "board/BoardLayout.h"

#include <algorithm>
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
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/TextMeasurer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tables/GameTables.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr float kGap = 2;
// The two grids are each other's transpose. The rim of either has 2 * (13 + 8) - 4 = 38 cells, as
// many as there are squares.
constexpr BoardLayout::Grid kLandscapeGrid{13, 8};
constexpr BoardLayout::Grid kUprightGrid{8, 13};

// Asked anew on every call, so grid() and cellOf() follow a layout change at once, while squares
// already built keep the places they were given.
bool upright() {
    return ScreenLayout::layoutName() == "upright";
}
// The hero stands on the icon, leaving the square's name below it readable.
constexpr float kHeroSize = 44;
constexpr Color kHeroFigure{255, 240, 214, 255};

// Squares count from 1 and rows from 0, so square 38 is row 37. The table must therefore list the
// squares in board order.
const BoardSquareRow& rowOf(std::int32_t index) {
    assert(index >= 1 && index <= Square::kSquareCount && "squares are numbered 1 to 38");
    return GameTables::instance().board.rows[static_cast<std::size_t>(index - 1)];
}

// An icon on a square is a pale shade of the square's own colour: two thirds of the way to
// white reads clearly on every kind, the dark woods and the bright town alike.
Color iconTintOn(Color square) {
    // A channel of 90 becomes 90 + 165 * 2 / 3 = 200. 255 stays as it is and 0 rises to 170, so
    // the sum never leaves the byte's range.
    auto pale = [](std::uint8_t channel) {
        return static_cast<std::uint8_t>(channel + (255 - channel) * 2 / 3);
    };
    return {pale(square.r), pale(square.g), pale(square.b), 255};
}

// The colour is text with one leading character and then two hex digits per channel, hence the
// offsets 1, 3 and 5: "#5AA03C" gives 90, 160, 60.
Color colourOf(std::string_view type) {
    for (const SquareKindRow& kind : GameTables::instance().squareKinds.rows) {
        if (kind.type == type) {
            auto channel = [&kind](std::size_t at) {
                return static_cast<std::uint8_t>(std::stoi(kind.colour.substr(at, 2), nullptr, 16));
            };
            return {channel(1), channel(3), channel(5), 255};
        }
    }
    assert(false && "every square type of the board has a row in square_kinds.tsv");
    return {};
}

// Every square's face is laid out as the layout lays out the first square's: its icon and
// its name, whose font is two thirds of the name's line. A name too long for one line
// (雇佣兵同伴 on an upright tile) takes a second one from the icon's bottom.
void addSquare(Object& board, std::int32_t index, std::string picture, Store& store) {
    const BoardLayout::Cell cell = BoardLayout::cellOf(index);
    const std::string name = Square::objectName(index);
    // Width alone sets the tile, for rows as well as columns, which keeps the tiles square. A
    // board 832 wide with 13 columns has tiles of 64 and, with the gap taken off both sides, faces
    // of 60.
    const float tile = board.size().x / static_cast<float>(BoardLayout::grid().columns);
    const float side = tile - 2 * kGap;
    Object& square =
        UiFactory::makeObject(board, name,
                              {static_cast<float>(cell.column) * tile + kGap,
                               static_cast<float>(cell.row) * tile + kGap, side, side});
    const std::string type(BoardLayout::typeOf(index));
    const Color tint = colourOf(type);
    square.addComponent<Image>(std::move(picture), tint);
    square.addComponent<Square>(store);
    // The layout describes only the first square's parts, so its names are used for the lookup
    // whatever the index. The objects made below carry this square's own name.
    const std::string first = Square::objectName(1);
    Rect icon = ScreenLayout::place(first + "_icon", {side, side});
    Rect nameLine = ScreenLayout::place(first + "_type", {side, side});
    const TextStyle nameStyle =
        UiFactory::style(nameLine.h * 2 / 3, Theme::kText, TextAlign::Center);
    // Without a world there is no measurer, and the name keeps its single line.
    if (const World* world = board.world()) {
        const float more = world->measurer().measure(type, nameStyle, nameLine.w).y - nameLine.h;
        if (more > 0) {
            // The line grows upwards with its bottom edge fixed, and the icon gives up the height.
            // A line at y 44, 14 high, whose text needs 24 moves to y 34, and an icon at y 6, 36
            // high, shrinks to 28. The clamp keeps its height from going negative.
            nameLine.y -= more;
            nameLine.h += more;
            icon.h = std::max(0.0f, std::min(icon.h, nameLine.y - icon.y));
        }
    }
    UiFactory::makeObject(square, name + "_icon", icon)
        .addComponent<Image>("square/" + type, iconTintOn(tint));
    UiFactory::makeLabel(square, name + "_type", nameLine, type, nameStyle);
}

// The figure sits 4 units inside the backing on every side, 36 of the 44. With an empty arrow no
// label is made and arrowRect is ignored.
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

BoardLayout::Grid BoardLayout::grid() {
    return upright() ? kUprightGrid : kLandscapeGrid;
}

BoardLayout::Cell BoardLayout::cellOf(std::int32_t index) {
    const BoardSquareRow& square = rowOf(index);
    return upright() ? Cell{square.uprightColumn, square.uprightRow}
                     : Cell{square.column, square.row};
}

std::string_view BoardLayout::typeOf(std::int32_t index) {
    return rowOf(index).type;
}

Object& BoardLayout::build(Object& parent, Store& store) {
    Object& board = UiFactory::makeObject(parent, "ChessBoard", ScreenLayout::place("ChessBoard"));
    // Squares of one type share art, told apart by a running number: "平原_1", "平原_2".
    std::map<std::string_view, int> seen;
    // The running number is raised before use, so the first square of each type gets "_1".
    // Changing the order of this loop would hand the squares different pictures.
    for (std::int32_t index = 1; index <= Square::kSquareCount; ++index) {
        const std::string_view type = typeOf(index);
        addSquare(board, index, std::string(type) + "_" + std::to_string(++seen[type]), store);
    }
    // The towns are looked up by object name among the board's children, so this has to follow the
    // loop that makes them. The lookup's result is used directly, so each number in kTowns must be
    // a square's, 1 to 38.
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

Dice& BoardLayout::buildDice(Object& parent, Rect rect, Rng& rng, HeroRecord& record) {
    Object& object = UiFactory::makeObject(parent, "dice_btn", rect);
    // The face is drawn first; the button on top only darkens it while the dice is busy.
    object.addComponent<Image>("dice/6", Color{245, 238, 220, 255});
    // The button comes before the dice because the dice is constructed with it. The click handler
    // comes last, as it captures the finished dice by reference.
    Button& button = object.addComponent<Button>(Button::Look{
        {0, 0, 0, 0}, {0, 0, 0, 50}, {20, 20, 30, 150}, Theme::kPanelBorder, {255, 255, 255, 40}});
    Dice& dice = object.addComponent<Dice>(
        rng, record, button,
        std::vector<std::string>{"dice/1", "dice/2", "dice/3", "dice/4", "dice/5", "dice/6"});
    button.onClick.add([&dice] { dice.press(); });
    return dice;
}

Object& BoardLayout::buildHero(Object& parent, Store& store, HeroRecord& record, Dice& dice) {
    // The hero starts at its parent's origin; no square is chosen for it here.
    Object& hero = UiFactory::makeObject(parent, "hero", {0, 0, kHeroSize, kHeroSize});
    Object& atRest = addDisplay(hero, "normal", "", {});
    // The arrows straddle the figure's edges, centred along them: 13 + 18 / 2 = 22, half of 44.
    // The left one spans -8 to 10 and the right one 34 to 52, so both stick out by 8.
    Object& walkingLeft = addDisplay(hero, "left", "◀", {-8, 13, 18, 18});
    Object& walkingRight = addDisplay(hero, "right", "▶", {34, 13, 18, 18});
    Object& walkingUp = addDisplay(hero, "up", "▲", {13, -7, 18, 18});
    Object& walkingDown = addDisplay(hero, "down", "▼", {13, 31, 18, 18});
    // The pictures are matched by position, so the order rest, left, right, up, down matters: all
    // five have the same type and a swap would still compile.
    HeroFigure& display = hero.addComponent<HeroFigure>(
        HeroFigure::Pictures{atRest, walkingLeft, walkingRight, walkingUp, walkingDown});
    display.setAnimationState("");
    hero.addComponent<HeroMovement>(store, record, dice, display);
    return hero;
}
