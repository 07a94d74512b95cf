/*
 * Checks how an awakening card's level drives its duration, price, effect and text, when its start
 * button accepts or refuses, how a running upgrade counts down and completes, and how the energy
 * boost raises the hero's energy cap. Saved levels go into the store before the fixture is built,
 * because building it already makes the cards read them. Start times of running upgrades are
 * written once the fixture exists, ahead of startPlay, which sets the clock and restores the
 * cards. Tests then move time by setting the network clock by hand and drawing a frame, so hours
 * pass in one step.
 */
#include "awakening/AwakeningCard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "awakening/AwakeningFixture.h"
#include "collections/CollectionsFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "support/RebalancedTables.h"
#include "tables/GameWords.h"

namespace {

// A start time as the store keeps it, for upgrades that run before the test begins.
void storeRunning(const AwakeningCard& boost, DateTime start) {
    // The key must match what the card itself reads, such as WAKEUP_fame_boostSTARTTIME for the
    // fame card. The call names no store, so the fixture with its network clock has to exist
    // first.
    NetworkClock::saveTime(boost.key() + "STARTTIME", start);
}

TEST(AwakeningCardLevel, SettingTheLevelRewritesDurationAndCostAndStoresIt) {
    AwakeningFixture game;
    AwakeningCard& energy = game.awakenings->energy();
    struct Case {
        int level;
        int hours;
        int cost;
    };
    // Hours are 2 + 2 per level and the cost is 2000 + 2000 per level, so level 5 gives 12 hours
    // and 12000. The levels also go down, from 5 to 3 to 0, which fails if the numbers are added
    // up from the previous level instead of worked out from the new one.
    const Case cases[] = {{0, 2, 2000}, {1, 4, 4000}, {5, 12, 12000}, {3, 8, 8000}, {0, 2, 2000}};
    for (const Case& c : cases) {
        energy.setLevel(c.level);
        EXPECT_EQ(energy.level(), c.level);
        EXPECT_EQ(energy.time(), c.hours) << "level " << c.level;
        EXPECT_EQ(energy.money(), c.cost) << "level " << c.level;
        EXPECT_EQ(game.store().getInt("WAKEUP_energy_boostLEVEL", -1), c.level);
    }
    EXPECT_NE(energy.content().text().find("精力上限"), std::string::npos)
        << "the other words stay: " << energy.content().text();
}

// The cards say what the balance makes them do, from the first frame on: the numbers of
// a fresh card, the ones it writes at a new level, and its effect.
TEST(AwakeningCardLevel, TheCardsFollowTheBalance) {
    // The tables have to be in place before the fixture, since the fresh texts below are written
    // while the panel is built. Level 2 then takes 1 + 2 * 3 = 7 hours and costs 3000 + 2 * 1500 =
    // 6000.
    const RebalancedTables tables({{"awakening.first_hours", "1"},
                                   {"awakening.hours_per_level", "3"},
                                   {"awakening.first_money", "3000"},
                                   {"awakening.money_per_level", "1500"},
                                   {"awakening.fame_effect", "7"},
                                   {"awakening.levels_per_running_upgrade", "20"}});
    AwakeningFixture game;
    for (AwakeningCard* boost : game.boosts()) {
        const std::string& fresh = boost->content().text();
        EXPECT_NE(fresh.find("用时：1小时"), std::string::npos) << fresh;
        EXPECT_NE(fresh.find("消耗：3000金币"), std::string::npos) << fresh;
        boost->setLevel(2);
        EXPECT_EQ(boost->time(), 7);
        EXPECT_EQ(boost->money(), 6000);
    }
    EXPECT_FLOAT_EQ(game.awakenings->fame().effect(), 7.0f);
    EXPECT_FLOAT_EQ(game.awakenings->energy().effect(), 10.0f) << "the others keep theirs";
    const std::string hint =
        game.harness().root().find("wakeup_hint")->getComponent<Label>()->text();
    EXPECT_NE(hint.find("每20级"), std::string::npos) << hint;
}

TEST(AwakeningCardLevel, TheFourEffectsPerLevel) {
    AwakeningFixture game;
    // The order is that of boosts(): energy, fame, exp, money. effect() is the gain of a single
    // level and stays the same at level 3, while levelEffect() multiplies it by the level, giving
    // 30, 15, 15 and 30.
    const float expected[] = {10, 5, 5, 10};
    int i = 0;
    for (AwakeningCard* boost : game.boosts()) {
        boost->setLevel(3);
        EXPECT_FLOAT_EQ(boost->effect(), expected[i]) << boost->key();
        EXPECT_FLOAT_EQ(boost->levelEffect(), 3 * expected[i]) << boost->key();
        ++i;
    }
}

TEST(AwakeningCardLevel, StoredLevelsOutOfRangeAreBroughtInWithOneLogLine) {
    struct Case {
        std::int32_t stored;
        int expected;
    };
    // The two extremes of the 32-bit range guard the order of work: the level has to be brought
    // into range before a cost is derived from it, because 2147483647 * 2000 does not fit an int.
    const Case cases[] = {{-5, 0},
                          {1000, AwakeningCard::maxLevel()},
                          {std::numeric_limits<std::int32_t>::max(), AwakeningCard::maxLevel()},
                          {std::numeric_limits<std::int32_t>::min(), 0}};
    for (const Case& c : cases) {
        auto store = Store::inMemory();
        store->setInt("WAKEUP_fame_boostLEVEL", c.stored);
        AwakeningFixture game(std::move(store));
        game.startPlay();
        EXPECT_EQ(game.awakenings->fame().level(), c.expected) << c.stored;
        // The corrected level must also replace the stored one, so that a later read finds nothing
        // left to correct.
        EXPECT_EQ(game.store().getInt("WAKEUP_fame_boostLEVEL", -1), c.expected);
        // The fixture starts capturing the log before it builds the panel, so a line written
        // during construction is counted together with one written by startPlay.
        ASSERT_EQ(game.logLines.size(), 1u) << "logged once, not again at the restore";
        EXPECT_NE(game.logLines[0].find("WAKEUP_fame_boostLEVEL"), std::string::npos);
        EXPECT_GT(game.awakenings->fame().money(), 0) << "the cost stays a sane number";
    }
}

// The start action's checks: money first, then one running upgrade per ten hero levels.
TEST(AwakeningCardStart, RefusalsAndStarts) {
    struct Case {
        const char* what;
        int heroLevel;
        int money;
        int running;  // upgrades already running on other cards
        const char* message;
        bool starts;
    };
    // A start needs fewer running upgrades than the hero level divided by ten, rounded down. Level
    // 25 allows two, so with two running the message asks for level (2 + 1) * 10 = 30. Where both
    // money and level fall short, as at level 9 with 1999, the money message wins. An empty
    // message means that nothing was refused.
    const Case cases[] = {
        {"level 9, none running", 9, 5000, 0, "请把等级提升到10级以上", false},
        {"level 10, none running", 10, 5000, 0, "", true},
        {"level 19, one running", 19, 5000, 1, "请把等级提升到20级以上", false},
        {"level 25, two running", 25, 5000, 2, "请把等级提升到30级以上", false},
        {"level 25, one running", 25, 5000, 1, "", true},
        {"level 1, money short", 1, 1999, 0, "金币不足", false},
        {"level 9, money short", 9, 1999, 0, "金币不足", false},
        {"level 25, money short", 25, 1999, 0, "金币不足", false},
        {"level 99, money short", 99, 0, 3, "金币不足", false},
        {"exact money", 30, 2000, 2, "", true},
    };
    for (const Case& c : cases) {
        AwakeningFixture game;
        // Energy is left out because it is the card being pressed and must be idle. The three
        // entries also limit the running column of the table to 3.
        AwakeningCard* others[] = {&game.awakenings->fame(), &game.awakenings->exp(),
                                   &game.awakenings->money()};
        for (int i = 0; i < c.running; ++i) {
            // These upgrades start at the same moment the clock is set to, so their two hours are
            // still ahead and none completes and frees its place during the case.
            storeRunning(*others[i], AwakeningFixture::kStart);
        }
        game.startPlay();
        game.record->setLevel(c.heroLevel);
        game.record->setMoney(c.money);
        AwakeningCard& energy = game.awakenings->energy();
        game.open();
        game.harness().frame();
        ASSERT_TRUE(game.startShown(energy)) << c.what;

        // The press counts as delivered even when the start is refused, so whether the upgrade
        // began has to be read from upgrading() and the money.
        EXPECT_TRUE(energy.startButton().press()) << c.what;
        EXPECT_EQ(game.messages().last(), c.message) << c.what;
        EXPECT_EQ(energy.upgrading(), c.starts) << c.what;
        EXPECT_EQ(game.startShown(energy), !c.starts) << c.what;
        // 2000 is the price at level 0. A refusal must leave the money untouched, and the exact
        // price is enough to start.
        EXPECT_EQ(game.record->money(), c.starts ? c.money - 2000 : c.money) << c.what;
        EXPECT_EQ(game.awakenings->upgradingCount(), c.running + (c.starts ? 1 : 0)) << c.what;
        if (c.starts) {
            EXPECT_EQ(NetworkClock::getTime("WAKEUP_energy_boostSTARTTIME"), game.clock->time);
        }
    }
}

TEST(AwakeningCardStart, RunningUpgradesCountWhileTheirCardsHaveNotDrawnAFrame) {
    AwakeningFixture game;
    // Neither startPlay nor a frame follows these writes, so the count has to come from the stored
    // start times and not from anything a card notes while restoring or drawing.
    storeRunning(game.awakenings->exp(), AwakeningFixture::kStart);
    storeRunning(game.awakenings->money(), AwakeningFixture::kStart);
    // The panel has never been shown: neither countdown has run.
    EXPECT_EQ(game.awakenings->upgradingCount(), 2);
}

TEST(AwakeningCardStart, ASecondRestoreDoesNotMakeOnePressPayTwice) {
    AwakeningFixture game;
    game.startPlay();
    // startPlay has already run this hook once. Running it again must not make the button act
    // twice on one press.
    game.awakenings->onGameStart();
    // Level 40 leaves room for four upgrades and 10000 pays for several, so neither check would
    // hide a second charge. One payment leaves 8000, two would leave 6000.
    game.record->setLevel(40);
    game.record->setMoney(10000);
    game.open();
    game.harness().frame();
    game.awakenings->energy().startButton().press();
    EXPECT_EQ(game.record->money(), 8000);
    EXPECT_EQ(game.awakenings->upgradingCount(), 1);
}

TEST(AwakeningCardStart, BeforeTheClockIsSetTheCardWaits) {
    AwakeningFixture game;
    // startPlay is left out on purpose, so the panel is open and drawing while the clock has no
    // time yet. Starting must not be offered then, as there is no moment to store as the start.
    game.open();
    game.harness().frames(3, 100.0);
    for (AwakeningCard* boost : game.boosts()) {
        EXPECT_FALSE(game.startShown(*boost)) << boost->key();
        EXPECT_EQ(game.countdown(*boost), gameText("time.waiting"));
    }
}

// A save whose experience boost stands at level 3 (its next upgrade: 8 hours, 8000 money).
std::unique_ptr<Store> expBoostAtLevel3() {
    auto store = Store::inMemory();
    store->setInt("WAKEUP_exp_boostLEVEL", 3);
    return store;
}

// Plays from `at` with a level-10 hero holding just the price, and presses the start.
bool startExpUpgrade(AwakeningFixture& game, const DateTime& at) {
    game.startPlay(at);
    // Level 10 gives room for exactly one running upgrade, and the price leaves no money over, so
    // the tests can check for a balance of 0 afterwards.
    game.record->setLevel(10);
    game.record->setMoney(8000);
    game.open();
    game.harness().frame();
    return game.awakenings->exp().startButton().press();
}

TEST(AwakeningCardCountdown, ALevel3UpgradeLeftEightHoursCompletes) {
    AwakeningFixture game(expBoostAtLevel3());
    AwakeningCard& exp = game.awakenings->exp();
    const DateTime start = AwakeningFixture::kStart;
    ASSERT_TRUE(startExpUpgrade(game, start));
    ASSERT_EQ(game.record->money(), 0);

    struct Step {
        double secondsIn;
        const char* shown;
    };
    // The level-3 upgrade lasts 28800 seconds. At 3599.5 seconds 25200.5 remain, and the half
    // second is dropped to show 7:0:0. Minutes and seconds are not padded with zeros.
    const Step steps[] = {{0, "8:0:0"}, {1, "7:59:59"}, {3599.5, "7:0:0"}, {28799, "0:0:1"}};
    for (const Step& s : steps) {
        game.frameAt(start.addSeconds(s.secondsIn));
        EXPECT_TRUE(game.countdownShown(exp)) << s.secondsIn;
        EXPECT_FALSE(game.startShown(exp)) << s.secondsIn;
        EXPECT_EQ(game.countdown(exp), s.shown) << s.secondsIn;
        EXPECT_EQ(exp.level(), 3);
    }

    // The end is inclusive: exactly eight hours complete the upgrade, while one second earlier it
    // still ran. The card then shows the numbers of level 4, 2 + 2 * 4 = 10 hours and 10000.
    game.frameAt(start.addHours(8));
    EXPECT_EQ(exp.level(), 4);
    EXPECT_EQ(exp.time(), 10);
    EXPECT_EQ(exp.money(), 10000);
    EXPECT_EQ(game.store().getInt("WAKEUP_exp_boostLEVEL"), 4);
    EXPECT_FALSE(exp.upgrading());
    EXPECT_TRUE(game.startShown(exp));
    EXPECT_FALSE(game.countdownShown(exp));
    EXPECT_EQ(game.awakenings->upgradingCount(), 0);
}

// A time service ten years ahead, then the true time again: the upgrade paid on the wrong
// clock runs its hours once, from the moment the clock is back; neither years nor nothing.
TEST(AwakeningCardCountdown, AnUpgradeStartedOnAClockFarAheadRunsItsHoursFromTheReturn) {
    AwakeningFixture game(expBoostAtLevel3());
    AwakeningCard& exp = game.awakenings->exp();
    const DateTime back = AwakeningFixture::kStart;
    const DateTime ahead = back.addHours(24 * 3650);
    ASSERT_TRUE(startExpUpgrade(game, ahead));

    // This frame finds a start far in the future and moves it to the present. The new start has to
    // be kept, because taking the current time afresh on each frame would hold the countdown at
    // eight hours for good.
    game.frameAt(back);
    EXPECT_EQ(game.countdown(exp), "8:0:0");
    game.frameAt(back.addSeconds(28799));
    EXPECT_EQ(exp.level(), 3);
    game.frameAt(back.addHours(8));
    EXPECT_EQ(exp.level(), 4);
    game.frameAt(back.addHours(80));
    EXPECT_EQ(exp.level(), 4) << "completed once";
    EXPECT_EQ(game.record->money(), 0) << "paid once";
}

// A clock less than a day behind the start is waited for, as any clock behind it.
TEST(AwakeningCardCountdown, AClockHoursBehindTheStartIsWaitedFor) {
    AwakeningFixture game(expBoostAtLevel3());
    AwakeningCard& exp = game.awakenings->exp();
    const DateTime start = AwakeningFixture::kStart;
    ASSERT_TRUE(startExpUpgrade(game, start));
    // The start stays where it was, so the two hours the clock lies behind are added to the eight
    // of the upgrade. Moving the start to the present would show 8:0:0 here.
    game.frameAt(start.addHours(-2));
    EXPECT_EQ(game.countdown(exp), "10:0:0");
    game.frameAt(start.addHours(8));
    EXPECT_EQ(exp.level(), 4);
}

// An upgrade whose hours passed while the game was closed is done when play starts,
// before the panel is ever opened, and one upgrade raises one level.
TEST(AwakeningCardCountdown, AnUpgradeThatRanOutWhileTheGameWasClosedCompletesAtStart) {
    AwakeningFixture game;
    AwakeningCard& fame = game.awakenings->fame();
    storeRunning(fame, AwakeningFixture::kStart);
    // Thirty hours would be enough for the five upgrades from level 0 to 5 (2 + 4 + 6 + 8 + 10),
    // yet only the one that was started may count.
    game.startPlay(AwakeningFixture::kStart.addHours(30));
    EXPECT_EQ(fame.level(), 1);
    EXPECT_FALSE(fame.upgrading());
    game.harness().frames(3);
    game.open();
    game.harness().frames(3);
    EXPECT_EQ(fame.level(), 1);
    EXPECT_TRUE(game.startShown(fame));
    EXPECT_FALSE(game.countdownShown(fame));
}

// The panel closed, or opened and closed again while the upgrade ran: it completes on the
// clock's first second past its hours, with the raised cap in the energy label at once.
TEST(AwakeningCardCountdown, AnUpgradeCompletesOnTheClockWhileThePanelIsClosed) {
    for (const bool seenOnce : {false, true}) {
        AwakeningFixture game;
        AwakeningCard& energy = game.awakenings->energy();
        const DateTime start = AwakeningFixture::kStart;
        storeRunning(energy, start);
        game.startPlay(start);
        game.record->setEnergy(68);
        // Putting the energy mark at the moment of completion keeps regeneration from adding to
        // the 68 before the label is compared.
        NetworkClock::saveTime(HeroRecord::kEnergyClockKey, start.addHours(2));
        if (seenOnce) {
            game.open();
            game.frameAt(start.addHours(1));
            game.close();
        }
        game.frameAt(start.addSeconds(7199));
        EXPECT_EQ(energy.level(), 0) << seenOnce;
        game.frameAt(start.addHours(2));
        EXPECT_EQ(energy.level(), 1) << seenOnce;
        EXPECT_FALSE(energy.upgrading()) << seenOnce;
        EXPECT_EQ(game.record->energyCap(), 110) << seenOnce;
        EXPECT_EQ(game.record->statusLabels().energy.text(), "精力68/110") << seenOnce;
        // Opening the panel afterwards must find the upgrade already settled: the start button is
        // back and the level is not raised a second time.
        game.open();
        game.harness().frame();
        EXPECT_TRUE(game.startShown(energy)) << seenOnce;
        EXPECT_EQ(energy.level(), 1) << seenOnce;
    }
}

TEST(AwakeningCardCountdown, ARestartDuringAnUpgradeCountsOnFromTheStoredStart) {
    StoreFile file("wakeup-restart");
    const DateTime start = AwakeningFixture::kStart;
    {
        // The block ends this game before the second one opens the same file, so what the second
        // knows can only come from the file.
        AwakeningFixture game(file.open());
        game.startPlay(start);
        game.record->setLevel(20);
        game.record->setMoney(3000);
        game.open();
        game.harness().frame();
        ASSERT_TRUE(game.awakenings->money().startButton().press());
        game.frameAt(start.addMinutes(10));
    }
    AwakeningFixture game(file.open());
    AwakeningCard& money = game.awakenings->money();
    // 45 of the 120 minutes have passed on the clock since the stored start, which leaves 1:15:0.
    // The ten minutes drawn before the restart are part of them and are not counted again.
    game.startPlay(start.addMinutes(45));
    EXPECT_FALSE(game.startShown(money)) << "the restore hides the start button";
    EXPECT_EQ(game.record->money(), 1000) << "paid once, before the restart";
    game.open();
    game.harness().frame();
    EXPECT_EQ(game.countdown(money), "1:15:0");
    game.frameAt(start.addHours(2));
    EXPECT_EQ(money.level(), 1);
}

TEST(AwakeningCardCountdown, AnUnreadableStartRunsTheUpgradeOnceMoreFromNow) {
    auto store = Store::inMemory();
    store->setString("WAKEUP_fame_boostSTARTTIME", "not a time");
    AwakeningFixture game(std::move(store));
    const DateTime now = AwakeningFixture::kStart;
    // The clock is set before the cards are restored, so there is a valid present time to write
    // over the unreadable one. The upgrade then takes its full two hours from here.
    game.startPlay(now);
    ASSERT_EQ(game.logLines.size(), 1u);
    EXPECT_NE(game.logLines[0].find("WAKEUP_fame_boostSTARTTIME"), std::string::npos);
    EXPECT_TRUE(NetworkClock::hasTime("WAKEUP_fame_boostSTARTTIME"));
    EXPECT_EQ(NetworkClock::getTime("WAKEUP_fame_boostSTARTTIME"), now);
    game.open();
    game.frameAt(now.addHours(1));
    EXPECT_EQ(game.countdown(game.awakenings->fame()), "1:0:0");
    game.frameAt(now.addHours(2));
    EXPECT_EQ(game.awakenings->fame().level(), 1);
}

TEST(AwakeningCardCountdown, LongWaitsCountWholeHours) {
    auto store = Store::inMemory();
    // Level 20 takes 2 + 2 * 20 = 42 hours. The countdown has to show them all as hours, with no
    // carry into days at 24.
    store->setInt("WAKEUP_money_boostLEVEL", 20);
    AwakeningFixture game(std::move(store));
    storeRunning(game.awakenings->money(), AwakeningFixture::kStart);
    game.startPlay();
    game.open();
    game.harness().frame();
    EXPECT_EQ(game.countdown(game.awakenings->money()), "42:0:0");
}

TEST(AwakeningCardEnergyCap, TheCapFollowsTheEnergyBoostInTheLabel) {
    {
        AwakeningFixture game;
        EXPECT_EQ(game.record->energyCap(), 100);
        EXPECT_EQ(game.record->statusLabels().energy.text(), "精力100/100");
    }
    struct Case {
        int level;
        int storedEnergy;
        const char* label;
    };
    // Read before the record loads, so stored energy above 100 survives the start.
    const Case cases[] = {
        {1, 105, "精力105/110"}, {3, 125, "精力125/130"}, {10, 300, "精力200/200"}};
    // The cap is 100 + 10 per level, so 110, 130 and 200. Loading the record against a cap of 100
    // would cut 105 and 125 down, whereas 300 really is above its cap and becomes 200.
    for (const Case& c : cases) {
        auto store = Store::inMemory();
        store->setInt("WAKEUP_energy_boostLEVEL", c.level);
        store->setInt("PLAYTIMES", c.storedEnergy);
        // No startPlay follows: the label has to be right after the fixture's first frame alone.
        AwakeningFixture game(std::move(store));
        EXPECT_EQ(game.record->statusLabels().energy.text(), c.label) << c.level;
    }
}

TEST(AwakeningCardEnergyCap, ACompletedEnergyUpgradeRewritesTheLabel) {
    AwakeningFixture game;
    AwakeningCard& energy = game.awakenings->energy();
    storeRunning(energy, AwakeningFixture::kStart);
    game.startPlay();
    game.record->setEnergy(90);
    // No regeneration in between: its mark lies at the completion.
    NetworkClock::saveTime(HeroRecord::kEnergyClockKey, AwakeningFixture::kStart.addHours(2));
    game.open();
    game.frameAt(AwakeningFixture::kStart.addHours(2));
    EXPECT_EQ(energy.level(), 1);
    EXPECT_EQ(game.record->statusLabels().energy.text(), "精力90/110");
    // Setting energy goes through the raised cap as well, so 500 is cut to 110 and not to the
    // former 100.
    game.record->setEnergy(500);
    EXPECT_EQ(game.record->energy(), 110);
}

}  // namespace
