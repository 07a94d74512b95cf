/*
 * Drives the life tree panel frame by frame and reads the results from its labels, the hero record
 * and the store. The tree's lasting state is two store keys: the level, and the time from which
 * the current wait of eight hours runs. Tests put these keys in place before the panel opens, move
 * the clock with frameAt, and then upgrade or harvest. A harvest books its rewards in the record
 * at once and shows them afterwards as a series of messages, so the record and the messages are
 * checked separately.
 */
#include "lifetree/LifeTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "collections/CollectionsFixture.h"
#include "lifetree/LifeTreeFixture.h"
#include "support/RebalancedTables.h"
#include "tables/GameWords.h"

namespace {

using Derived = std::vector<int>;

TEST(LifeTreeLevel, AFreshInstallShowsLevelOneAndItsPrice) {
    LifeTreeFixture game;
    game.open();
    game.harness().frame();
    EXPECT_EQ(game.tree->treeLevel(), 1);
    // At level n a harvest gives 9 + n rewards, and the next level costs n times 1000 common
    // materials, 500 rare ones and 10000 money. Level 1 therefore gives 10, 1000, 500 and 10000.
    EXPECT_EQ(game.derived(), (Derived{10, 1000, 500, 10000}));
    // The default of -1 shows that the level was really written: opening the panel stores level 1
    // even when the store held none.
    EXPECT_EQ(game.store().getInt(LifeTree::kLevelKey, -1), 1);
}

// The lines say what the balance asks, from the first frame on, and an upgrade charges
// what they say.
TEST(LifeTreeLevel, TheLinesFollowTheBalance) {
    // The tables have to be changed before the game is built, because the first check reads the
    // labels with no frame run. With 4 rewards beyond the level, level 1 gives 4 + 1 = 5.
    const RebalancedTables tables({{"life_tree.rewards_beyond_level", "4"},
                                   {"life_tree.common_per_level", "700"},
                                   {"life_tree.rare_per_level", "300"},
                                   {"life_tree.money_per_level", "9000"}});
    LifeTreeFixture game;
    EXPECT_EQ(game.derived(), (Derived{5, 700, 300, 9000})) << "before the tree loads";
    game.open();
    game.harness().frame();
    EXPECT_EQ(game.derived(), (Derived{5, 700, 300, 9000}));
    game.record->setCommonMaterials(700);
    game.record->setRareMaterials(300);
    game.record->setMoney(9000);
    game.tree->upgradeTree();
    EXPECT_EQ(game.tree->treeLevel(), 2);
    EXPECT_EQ(game.record->commonMaterials() + game.record->rareMaterials() + game.record->money(),
              0);
    // At level 2 the changed balance gives 4 + 2 = 6 rewards and prices of 2 x 700, 2 x 300 and 2
    // x 9000.
    EXPECT_EQ(game.derived(), (Derived{6, 1400, 600, 18000}));
}

TEST(LifeTreeLevel, StoredLevelsOutOfRangeAreBroughtInWithOneLogLine) {
    struct Case {
        std::int32_t stored;
        int level;
        Derived derived;
    };
    // Levels are held to 1 through 10. A stored 11 becomes 10, which gives 9 + 10 = 19 rewards and
    // ten times the prices of level 1.
    const Case cases[] = {
        {-3, 1, {10, 1000, 500, 10000}},
        {0, 1, {10, 1000, 500, 10000}},
        {11, 10, {19, 10000, 5000, 100000}},
        {std::numeric_limits<std::int32_t>::max(), 10, {19, 10000, 5000, 100000}},
    };
    for (const Case& c : cases) {
        auto store = Store::inMemory();
        store->setInt(LifeTree::kLevelKey, c.stored);
        LifeTreeFixture game(std::move(store));
        game.open();
        // The second frame shows that the correction is logged once and not again on each frame.
        game.harness().frames(2);
        EXPECT_EQ(game.tree->treeLevel(), c.level) << c.stored;
        EXPECT_EQ(game.derived(), c.derived) << c.stored;
        // The corrected level goes back into the store, so the next start finds a value in range.
        EXPECT_EQ(game.store().getInt(LifeTree::kLevelKey), c.level);
        EXPECT_EQ(game.logLines.size(), 1u) << c.stored;
    }
}

// Having exactly the price is enough, so the comparison must allow equality. The charge is the
// price of the level being left; the labels then move to level 2, with 9 + 2 = 11 rewards and
// doubled prices.
TEST(LifeTreeUpgrade, TheExactPriceBuysTheNextLevel) {
    LifeTreeFixture game;
    game.open();
    game.harness().frame();
    game.record->setRareMaterials(500);
    game.record->setCommonMaterials(1000);
    game.record->setMoney(10000);
    game.tree->upgradeTree();
    EXPECT_EQ(game.messages().last(), "升级成功");
    EXPECT_EQ(game.record->rareMaterials(), 0);
    EXPECT_EQ(game.record->commonMaterials(), 0);
    EXPECT_EQ(game.record->money(), 0);
    EXPECT_EQ(game.tree->treeLevel(), 2);
    EXPECT_EQ(game.derived(), (Derived{11, 2000, 1000, 20000}));
    EXPECT_EQ(game.store().getInt(LifeTree::kLevelKey), 2);
}

TEST(LifeTreeUpgrade, OneShortOfAnyPartChargesNothing) {
    // Here nice stands for the rare materials and normal for the common ones, as the setters below
    // show.
    struct Case {
        int nice;
        int normal;
        int money;
    };
    // The first three rows miss the price by one in a single part. An upgrade has to check the
    // three parts before it takes from any, or a refused one would still cost something.
    const Case cases[] = {{499, 1000, 10000}, {500, 999, 10000}, {500, 1000, 9999}, {0, 0, 0}};
    for (const Case& c : cases) {
        // A new game for each row keeps the message of an earlier row from satisfying the check on
        // the last message.
        LifeTreeFixture game;
        game.open();
        game.harness().frame();
        game.record->setRareMaterials(c.nice);
        game.record->setCommonMaterials(c.normal);
        game.record->setMoney(c.money);
        game.tree->upgradeTree();
        EXPECT_EQ(game.messages().last(), "材料或金币不足");
        EXPECT_EQ(game.record->rareMaterials(), c.nice);
        EXPECT_EQ(game.record->commonMaterials(), c.normal);
        EXPECT_EQ(game.record->money(), c.money);
        EXPECT_EQ(game.tree->treeLevel(), 1);
    }
}

TEST(LifeTreeUpgrade, LevelTenIsTheTop) {
    auto store = Store::inMemory();
    store->setInt(LifeTree::kLevelKey, 9);
    LifeTreeFixture game(std::move(store));
    game.open();
    game.harness().frame();
    EXPECT_EQ(game.derived(), (Derived{18, 9000, 4500, 90000}));
    game.record->setRareMaterials(1000000);
    game.record->setCommonMaterials(1000000);
    game.record->setMoney(1000000);
    game.tree->upgradeTree();
    ASSERT_EQ(game.tree->treeLevel(), 10);
    EXPECT_EQ(game.derived(), (Derived{19, 10000, 5000, 100000}));

    game.tree->upgradeTree();
    EXPECT_EQ(game.messages().last(), "生命树已满级");
    EXPECT_EQ(game.tree->treeLevel(), 10);
    // The step from 9 to 10 cost 9 x 500 = 4500 rare materials and 9 x 10000 = 90000 money. The
    // refused call at the top took nothing more, though there was plenty left to pay with.
    EXPECT_EQ(game.record->rareMaterials(), 1000000 - 4500);
    EXPECT_EQ(game.record->money(), 1000000 - 90000);
}

TEST(LifeTreeCountdown, TheFirstWaitStartsWhenThePanelIsShownWithTheClockSet) {
    LifeTreeFixture game;
    game.open();
    // Long frames pass with the panel open but no network time, and no start is saved. A start
    // taken now would have no real time to count from.
    game.harness().frames(3, 100.0);
    EXPECT_FALSE(game.store().hasKey(LifeTree::kHarvestKey)) << "the clock is unset";
    EXPECT_EQ(game.countdown(), gameText("time.waiting"));
    EXPECT_FALSE(game.harvestShown());

    const DateTime start = LifeTreeFixture::kStart;
    struct Step {
        double secondsIn;
        const char* shown;
        bool due;
    };
    // The label shows 28800 seconds less the time gone, with the fraction cut off and no leading
    // zeros: after 1.5 s, 28798.5 s are left, shown as 7:59:58. At 28799.9 s it reads 0:0:0 while
    // the harvest is not yet due. From 28800 s on it shows the fixed text 00:00:00 together with
    // the button.
    const Step steps[] = {{0, "8:0:0", false},       {1, "7:59:59", false},
                          {1.5, "7:59:58", false},   {28799, "0:0:1", false},
                          {28799.9, "0:0:0", false}, {28800, "00:00:00", true},
                          {90000, "00:00:00", true}};
    for (const Step& s : steps) {
        game.frameAt(start.addSeconds(s.secondsIn));
        EXPECT_EQ(game.countdown(), s.shown) << s.secondsIn;
        EXPECT_EQ(game.harvestShown(), s.due) << s.secondsIn;
    }
    // The later frames leave the saved start alone; moving it would push the harvest back for as
    // long as the panel is open.
    EXPECT_EQ(NetworkClock::getTime(LifeTree::kHarvestKey), start);
}

TEST(LifeTreeCountdown, AnUnreadableHarvestTimeStartsTheWaitOver) {
    auto store = Store::inMemory();
    store->setString(LifeTree::kHarvestKey, "12x");
    LifeTreeFixture game(std::move(store));
    game.open();
    const DateTime start = LifeTreeFixture::kStart;
    game.frameAt(start);
    // The unreadable value is logged once and replaced by the current time. The later frame reads
    // the new start, so the count of log lines stays at one.
    EXPECT_EQ(game.logLines.size(), 1u);
    EXPECT_EQ(game.countdown(), "8:0:0");
    game.frameAt(start.addHours(8));
    EXPECT_TRUE(game.harvestShown());
    EXPECT_EQ(game.logLines.size(), 1u);
}

TEST(LifeTreeCountdown, AHiddenPanelStartsNoWait) {
    LifeTreeFixture game;
    // The clock is set here, so the closed panel is the one thing that keeps the wait from
    // starting.
    game.frameAt(LifeTreeFixture::kStart);
    game.harness().frames(3);
    EXPECT_FALSE(game.store().hasKey(LifeTree::kHarvestKey));
}

// A tree whose harvest is due, shown.
void makeDue(LifeTreeFixture& game, DateTime last) {
    // Saved before the panel opens, so that the tree finds a wait already running instead of
    // starting one at the current time.
    NetworkClock::saveTime(LifeTree::kHarvestKey, last);
    game.open();
    game.frameAt(last.addHours(8));
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(game.harvestShown());
}

TEST(LifeTreeHarvest, ABurstOfSingleRewardsEveryHalfSecond) {
    LifeTreeFixture game;
    makeDue(game, LifeTreeFixture::kStart);
    // With energy at 0 and no diamonds in a new record, the sum of the two is the number of
    // rewards granted.
    game.record->setEnergy(0);
    const DateTime now = game.clock->time;
    ASSERT_TRUE(game.tree->harvestButton().getComponent<Button>()->press());

    EXPECT_EQ(game.record->energy() + game.record->diamonds(), 10) << "granted at once";
    EXPECT_FALSE(game.harvestShown());
    // The next wait runs from the moment of the harvest, and it is saved before any message has
    // appeared.
    EXPECT_EQ(NetworkClock::getTime(LifeTree::kHarvestKey), now);
    EXPECT_TRUE(game.rewardTexts().empty());

    // Frames of 0.1 s: the n-th message shows at (n - 1) x 0.5 s after the first frame.
    game.harness().frame(0.1);
    EXPECT_EQ(game.rewardTexts().size(), 1u);
    game.harness().frames(43, 0.1);
    EXPECT_EQ(game.rewardTexts().size(), 9u);
    game.harness().frame(0.1);
    const std::vector<std::string> texts = game.rewardTexts();
    ASSERT_EQ(texts.size(), 10u);
    int energy = 0;
    for (const std::string& text : texts) {
        ASSERT_TRUE(text == "精力+1" || text == "钻石+1") << text;
        energy += text == "精力+1" ? 1 : 0;
    }
    // The record was filled at the press and the texts appear later. If the messages drew their
    // own random rewards, the two counts could differ.
    EXPECT_EQ(energy, game.record->energy()) << "each message tells its own reward";
    EXPECT_EQ(game.audio.played(), std::vector<std::string>(10, "reward"));
    game.frameAt(now.addSeconds(5));
    EXPECT_EQ(game.countdown(), "7:59:55");
}

TEST(LifeTreeHarvest, DiamondsOnAFullStockStopAtTheLargestValue) {
    LifeTreeFixture game;
    makeDue(game, LifeTreeFixture::kStart);
    game.record->setEnergy(0);
    game.record->setDiamonds(2147483645);
    ASSERT_TRUE(game.tree->harvestButton().getComponent<Button>()->press());
    // Ten rewards less the energy leaves the diamonds paid. Two would just reach the largest
    // value, so the test needs more than two to go past it.
    ASSERT_GT(10 - game.record->energy(), 2) << "this seed pays more than two diamonds";
    EXPECT_EQ(game.record->diamonds(), 2147483647);
}

TEST(LifeTreeHarvest, AboutTwoThirdsOfTheRewardsAreEnergy) {
    auto store = Store::inMemory();
    store->setInt(LifeTree::kLevelKey, 10);
    LifeTreeFixture game(std::move(store), 20270105);
    DateTime last = LifeTreeFixture::kStart;
    constexpr int kHarvests = 1000;
    std::int64_t energy = 0;
    for (int i = 0; i < kHarvests; ++i) {
        // Each round begins at the time of the last harvest, so makeDue moves the clock on by
        // another eight hours.
        makeDue(game, last);
        // Both are cleared so that the sum below counts this round's 9 + 10 = 19 rewards alone.
        game.record->setEnergy(0);
        game.record->setDiamonds(0);
        game.tree->harvest();
        energy += game.record->energy();
        ASSERT_EQ(game.record->energy() + game.record->diamonds(), 19);
        last = game.clock->time;
        game.close();
    }
    // 19000 draws: one standard deviation of the share is 0.0034; the bound is 4.4 of them.
    const double share = static_cast<double>(energy) / (19.0 * kHarvests);
    EXPECT_NEAR(share, 0.68, 0.015);
}

TEST(LifeTreeHarvest, ClosingThePanelEarlyLosesNoReward) {
    LifeTreeFixture game;
    makeDue(game, LifeTreeFixture::kStart);
    game.record->setEnergy(50);
    game.record->setDiamonds(0);
    game.tree->harvest();
    // Sixty frames of the default length make one second.
    game.harness().frames(60);
    game.close();
    const std::size_t shown = game.rewardTexts().size();
    EXPECT_EQ(shown, 3u) << "messages at 0, 0.5 and 1 s";
    EXPECT_EQ(game.record->energy() - 50 + game.record->diamonds(), 10);

    game.open();
    // Ten seconds are longer than the whole burst takes, so a message still waiting would have
    // appeared by now.
    game.harness().frames(600);
    EXPECT_EQ(game.rewardTexts().size(), shown) << "the rest of the messages went with the panel";
    EXPECT_EQ(game.record->energy() - 50 + game.record->diamonds(), 10) << "and nothing more";
}

TEST(LifeTreeHarvest, NeverPaysTwice) {
    LifeTreeFixture game;
    makeDue(game, LifeTreeFixture::kStart);
    game.record->setEnergy(0);
    Button& harvest = *game.tree->harvestButton().getComponent<Button>();
    harvest.press();
    harvest.press();
    // This call goes past the hidden button, so harvest has to check for itself that the wait is
    // over.
    game.tree->harvest();
    EXPECT_EQ(game.record->energy() + game.record->diamonds(), 10);
    game.frameAt(game.clock->time.addHours(7.9));
    game.tree->harvest();
    EXPECT_EQ(game.record->energy() + game.record->diamonds(), 10);
}

// A harvest taken while the time service answered ten years ahead, then the true time
// again: the next harvest is a full wait from the return, and nothing is paid twice.
TEST(LifeTreeHarvest, AHarvestOnAClockFarAheadIsFollowedByAFullWaitFromTheReturn) {
    LifeTreeFixture game;
    const DateTime back = LifeTreeFixture::kStart.addHours(8);
    makeDue(game, LifeTreeFixture::kStart.addHours(24 * 3650));
    game.record->setEnergy(0);
    game.tree->harvest();
    ASSERT_EQ(game.record->energy() + game.record->diamonds(), 10);

    // The saved start now lies ten years ahead. Waiting for it would block the tree for that long,
    // so the wait starts again from the current time.
    game.frameAt(back);
    EXPECT_FALSE(game.harvestShown());
    EXPECT_EQ(game.countdown(), "8:0:0");
    // An early call must neither pay nor move the new start; the check eight hours after the
    // return would fail otherwise.
    game.tree->harvest();
    game.frameAt(back.addSeconds(8 * 3600 - 1));
    EXPECT_FALSE(game.harvestShown());
    EXPECT_EQ(game.record->energy() + game.record->diamonds(), 10);
    game.frameAt(back.addHours(8));
    EXPECT_TRUE(game.harvestShown()) << "due again after a full wait, not in ten years";
}

TEST(LifeTreeHarvest, ARestartInTheMiddleOfABurstNeitherRepeatsNorLosesIt) {
    StoreFile file("life-restart");
    const DateTime due = LifeTreeFixture::kStart.addHours(8);
    {
        LifeTreeFixture game(file.open());
        makeDue(game, LifeTreeFixture::kStart);
        game.record->setEnergy(0);
        game.tree->harvest();
        game.harness().frames(30);  // half of the messages' second; the store has committed
    }
    LifeTreeFixture game(file.open());
    // Read before the panel opens, so the ten rewards come from the saved record and not from a
    // second payment.
    EXPECT_EQ(game.record->energy() + game.record->diamonds(), 10);
    game.open();
    game.frameAt(due.addSeconds(10));
    EXPECT_FALSE(game.harvestShown());
    // The saved start is the moment of the harvest, so 10 of the 28800 seconds are gone.
    EXPECT_EQ(game.countdown(), "7:59:50");
    game.tree->harvest();
    EXPECT_EQ(game.record->energy() + game.record->diamonds(), 10);
}

}  // namespace
