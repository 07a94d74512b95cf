/*
 * Checks the summon panel, where an entry trades five of each of its three cards for a fight with
 * its great monster. Tests set counts, and usually the clock, before opening the panel, then press
 * an entry and compare all counts, the floating message and the battlefield. A refusal must leave
 * every count as it was. A success hides the entry and moves the player to the battlefield within
 * the click itself.
 */
#include "monsters/SummonOffer.h"

#include <gtest/gtest.h>

#include "collections/CollectionsFixture.h"
#include "monsters/MonsterFixture.h"
#include "tables/GameTables.h"

namespace {

// The colour of a count below five; kEnough is the one for five or more.
constexpr Color kShort{255, 110, 110, 255};
constexpr Color kEnough{120, 230, 130, 255};

// Turns a row's comma-separated monster ids into card indexes, each one lower: "1,5,30" gives 0, 4
// and 29. After the last id find() returns npos, which min() cuts to the length, so the final
// piece is read and the loop then ends.
std::vector<int> neededIndexes(int greatMonsterId) {
    const std::string& ids = MonsterFixture::greatMonster(greatMonsterId).cardIds;
    std::vector<int> indexes;
    std::size_t from = 0;
    while (from < ids.size()) {
        const std::size_t comma = std::min(ids.find(',', from), ids.size());
        indexes.push_back(std::stoi(ids.substr(from, comma - from)) - 1);
        from = comma + 1;
    }
    return indexes;
}

// Index 0 with a count of 5 gives "恶狼卡5/5".
std::string cardText(int index, int count) {
    return GameTables::instance().monsters.rows.at(static_cast<std::size_t>(index)).species + "卡" +
           std::to_string(count) + "/5";
}

}  // namespace

TEST(SummonOfferSummon, EachEntryShowsAndSpendsExactlyItsOwnThreeCards) {
    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE("great monster " + std::to_string(id));
        // A new game for each entry, because a running fight refuses the next summon.
        MonsterFixture game;
        // Every count differs, so a label or a summon that reads the wrong index shows.
        for (int index = 0; index < MonsterCards::kCardCount; ++index) {
            // The counts run from 5 to 34, so each entry can be paid for.
            game.cards->setCard(index, 5 + index);
        }
        game.setClock(MonsterFixture::kMorning);
        game.open("summon_but");
        SummonOffer& item = game.entry(id);
        const std::vector<int> needed = neededIndexes(id);
        ASSERT_EQ(needed.size(), 3u);
        EXPECT_EQ(item.monsterName(), MonsterFixture::greatMonster(id).name);
        EXPECT_EQ(game.label(item.object().name() + "_card_1").text(),
                  cardText(needed[0], 5 + needed[0]));
        EXPECT_EQ(game.label(item.object().name() + "_card_2").text(),
                  cardText(needed[1], 5 + needed[1]));
        EXPECT_EQ(game.label(item.object().name() + "_card_3").text(),
                  cardText(needed[2], 5 + needed[2]));

        std::vector<std::int32_t> expected = game.allCards();
        for (int index : needed) {
            // All other counts stay as they were, so a summon that takes from a wrong card fails
            // the comparison below.
            expected[static_cast<std::size_t>(index)] -= 5;
        }
        ASSERT_TRUE(game.click("warcraft_item_" + std::to_string(id) + "_btn"));
        EXPECT_EQ(game.allCards(), expected);
        EXPECT_EQ(game.field->monsterName(), MonsterFixture::greatMonster(id).name);
        EXPECT_TRUE(game.field->fighting());
    }
}

TEST(SummonOfferSummon, ExactlyFiveOfEachSummonsAndLeavesNone) {
    MonsterFixture game;
    const std::vector<int> needed = neededIndexes(1);
    for (int index : needed) {
        game.cards->setCard(index, 5);
    }
    game.setClock(MonsterFixture::kMorning);
    game.open("summon_but");
    EXPECT_EQ(game.label("warcraft_item_1_card_1").style().color, kEnough);

    ASSERT_TRUE(game.click("warcraft_item_1_btn"));
    for (int index : needed) {
        EXPECT_EQ(game.cards->cardOf(index), 0);
        // The fallback of -1 shows that 0 was really written and the key is not just missing.
        EXPECT_EQ(game.store().getInt("WarcraftCardData" + std::to_string(index), -1), 0);
    }
    EXPECT_FALSE(game.entry(1).object().active()) << "a used entry hides";
    EXPECT_FALSE(game.root().find("summon_panel")->active()) << "the battlefield takes over";
    EXPECT_TRUE(game.panelShown());
    EXPECT_EQ(game.floating(), std::vector<std::string>{"召唤三首魔狼成功"});
    // The counts are now 0, so an entry that still refreshed would turn to the colour for too few.
    game.frames(1);
    EXPECT_EQ(game.label("warcraft_item_1_card_1").style().color, kEnough)
        << "a hidden entry keeps its last look";
}

TEST(SummonOfferSummon, FourOfOneCardRefusesAndChangesNothing) {
    MonsterFixture game;
    const std::vector<int> needed = neededIndexes(2);
    game.cards->setCard(needed[0], 5);
    // Just the middle card is short, by one, so a check that looks at the first or last card alone
    // would let the summon through.
    game.cards->setCard(needed[1], 4);
    game.cards->setCard(needed[2], 12);
    game.setClock(MonsterFixture::kMorning);
    game.open("summon_but");
    SummonOffer& item = game.entry(2);
    EXPECT_EQ(game.label(item.object().name() + "_card_1").style().color, kEnough);
    EXPECT_EQ(game.label(item.object().name() + "_card_2").style().color, kShort);
    EXPECT_EQ(game.label(item.object().name() + "_card_3").text(), cardText(needed[2], 12))
        << "shown above 5 as it is";

    const std::vector<std::int32_t> before = game.allCards();
    // True because the button takes the press; the refusal is in the message and the unchanged
    // counts.
    ASSERT_TRUE(game.click("warcraft_item_2_btn"));
    EXPECT_EQ(game.allCards(), before);
    EXPECT_EQ(game.floating(), std::vector<std::string>{"请准备好卡牌"});
    EXPECT_FALSE(game.field->fighting());
    EXPECT_TRUE(item.object().active());
}

TEST(SummonOfferSummon, RefusedWhileAMonsterIsFoughtEvenWithEnoughCards) {
    MonsterFixture game;
    for (int index = 0; index < MonsterCards::kCardCount; ++index) {
        // Ten of each pay for two summons, so the second one cannot be refused for lack of cards.
        game.cards->setCard(index, 10);
    }
    game.setClock(MonsterFixture::kMorning);
    game.open("summon_but");
    ASSERT_TRUE(game.click("warcraft_item_1_btn"));
    // Closing the panel does not end the fight, which is why the next summon is refused.
    ASSERT_TRUE(game.click("battlefield_close"));
    game.open("summon_but");
    const std::vector<std::int32_t> before = game.allCards();
    ASSERT_TRUE(game.click("warcraft_item_4_btn"));
    EXPECT_EQ(game.allCards(), before);
    EXPECT_EQ(game.floating().back(), "战场结界已有魔兽存在");
    EXPECT_EQ(game.field->monsterName(), "三首魔狼");
}

TEST(SummonOfferSummon, RefusedBeforeTheNetworkClockIsSet) {
    MonsterFixture game;
    for (int index = 0; index < MonsterCards::kCardCount; ++index) {
        // Every card suffices, so the unset clock is the one reason left to refuse.
        game.cards->setCard(index, 5);
    }
    game.open("summon_but");
    const std::vector<std::int32_t> before = game.allCards();
    ASSERT_TRUE(game.click("warcraft_item_3_btn"));
    EXPECT_EQ(game.allCards(), before);
    EXPECT_EQ(game.floating(), std::vector<std::string>{"请保持网络畅通"});
    EXPECT_FALSE(game.field->fighting());
}

TEST(SummonOfferSummon, ASummonIsPaidOnceAcrossARestart) {
    StoreFile file("summon-restart");
    const std::vector<int> needed = neededIndexes(6);
    {
        // The scope ends this game before the file is opened again, so the second one knows only
        // what was saved.
        MonsterFixture game(file.open());
        for (int index : needed) {
            game.cards->setCard(index, 7);
        }
        game.setClock(MonsterFixture::kMorning);
        game.open("summon_but");
        ASSERT_TRUE(game.click("warcraft_item_6_btn"));
        game.frames(1);
    }
    MonsterFixture game(file.open());
    for (int index : needed) {
        // 7 less 5. A 7 would mean the payment was lost in the restart, and anything below 2 that
        // it was taken twice.
        EXPECT_EQ(game.cards->cardOf(index), 2);
    }
    // The fight and its monster come back from the save, before this game's clock has been set.
    EXPECT_TRUE(game.field->fighting());
    EXPECT_EQ(game.field->monsterName(), "不死鸟");
    // Its ten minutes still running by the clock, the fight shows itself.
    game.setClock(MonsterFixture::kMorning.addSeconds(30));
    game.frames(1);
    EXPECT_TRUE(game.panelShown());
}
