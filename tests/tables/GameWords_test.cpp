/*
 * Looks up texts and tuned numbers by name in the installed GameTables and checks that a lookup
 * follows both the name and the tables. It then walks the board's data square by square. The
 * expected values are those of the game's own data files, so an edit there can fail a test here.
 * The installed tables are shared by the whole process, so a test that installs others has to put
 * the earlier ones back.
 */
#include "tables/GameWords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/BoardLayout.h"
#include "board/Square.h"
#include "events/EventEngine.h"
#include "support/RebalancedTables.h"
#include "tables/GameTables.h"

namespace {

TEST(GameWords, ANamedTextIsItsDataAndItsKeysAreFilledEverywhere) {
    EXPECT_EQ(gameText("dev.title"), "开发者测试面板");
    EXPECT_EQ(gameText("dev.start_caption", {{"start", "20"}}), "起点：20");
    EXPECT_EQ(
        gameText("card_shop.countdown", {{"hours", "1"}, {"minutes", "2"}, {"seconds", "30"}}),
        "刷新倒计时：1时2分30秒");
    EXPECT_EQ(gameText("dev.start_caption", {{"other", "x"}}), "起点：{start}")
        << "a key the text lacks changes nothing";
}

TEST(GameWords, TunedNumbersComeFromTheBalanceTable) {
    EXPECT_EQ(tunedInt("card_shop.refresh_price"), 10);
    EXPECT_FLOAT_EQ(tunedReal("life_tree.energy_above"), 0.32f);
}

// Numbers are kept by where their name lies: the same place holding another name, or other
// tables installed, must read the data anew.
TEST(GameWords, AKeptTunedNumberFollowsTheNameAndTheTablesInstalled) {
    // A writable array rather than a literal: strcpy then changes the name while its address stays
    // the same, which is the case a number kept by address would get wrong.
    char name[32] = "card_shop.refresh_price";
    EXPECT_EQ(tunedInt(name), 10);
    std::strcpy(name, "video.least_diamonds");
    EXPECT_EQ(tunedInt(name), 3) << "another name in the same characters";
    {
        // The other tables last as long as this object; the closing brace brings the earlier ones
        // back, which the check after the block relies on.
        const RebalancedTables rebalanced{{"video.least_diamonds", "25"}};
        EXPECT_EQ(tunedInt(name), 25);
        EXPECT_FLOAT_EQ(tunedReal(name), 25.0f);
    }
    EXPECT_EQ(tunedInt(name), 3) << "the tables before came back";
}

TEST(GameWords, AKeptTextFollowsTheNameAndTheTablesInstalled) {
    char name[32] = "dev.title";
    EXPECT_EQ(gameText(name), "开发者测试面板");
    std::strcpy(name, "dev.start_caption");
    EXPECT_EQ(gameText(name), "起点：{start}") << "another name in the same characters";
    std::strcpy(name, "dev.title");
    // A copy, since install() replaces what instance() gives. The checks in between are EXPECTs,
    // which go on after a failure, so the tables are still put back.
    const GameTables before = GameTables::instance();
    GameTables changed = before;
    changed.texts["dev.title"] = "另一个标题";
    GameTables::install(std::move(changed));
    EXPECT_EQ(gameText(name), "另一个标题");
    GameTables::install(before);
    EXPECT_EQ(gameText(name), "开发者测试面板") << "the tables before came back";
}

// The data cannot hold a line break; the story's {cr} and {lf} stand for them.
TEST(GameWords, TheOpeningStoryHasItsLineBreaksAndNoMarksLeft) {
    const std::string story = EventEngine::openingStory();
    EXPECT_TRUE(story.starts_with("\r")) << story;
    EXPECT_NE(story.find("\r\n"), std::string::npos) << story;
    EXPECT_EQ(story.find("{cr}"), std::string::npos) << story;
    EXPECT_EQ(story.find("{lf}"), std::string::npos) << story;
}

// Rules the board's data keeps, whatever it holds.
TEST(BoardData, TheTownsAreTownsAndEveryKindOfSquareIsOnTheRing) {
    for (const std::int32_t town : BoardLayout::kTowns) {
        EXPECT_EQ(BoardLayout::typeOf(town), "基地") << "square " << town;
    }
    for (const SquareKindRow& kind : GameTables::instance().squareKinds.rows) {
        bool onTheRing = false;
        for (std::int32_t index = 1; index <= Square::kSquareCount; ++index) {
            onTheRing = onTheRing || BoardLayout::typeOf(index) == kind.type;
        }
        EXPECT_TRUE(onTheRing) << kind.type << " has a look but no square";
    }
}

TEST(BoardData, EachStepOfTheWalkGoesToANeighbouringTile) {
    for (std::int32_t index = 1; index <= Square::kSquareCount; ++index) {
        const BoardLayout::Cell from = BoardLayout::cellOf(index);
        // Squares count from 1, so the remainder is taken before adding 1: the last square gives 0
        // + 1 and the walk closes on square 1.
        const BoardLayout::Cell to = BoardLayout::cellOf(index % Square::kSquareCount + 1);
        // The column and row distances add up to 1 for tiles sharing a side; a diagonal step would
        // give 2, and standing still 0.
        EXPECT_EQ(std::abs(from.column - to.column) + std::abs(from.row - to.row), 1)
            << "from square " << index;
    }
}

}  // namespace
