/*
 * Plays the battlefield through MonsterFixture: a summon puts a monster on the field, the army's
 * attack strikes it in a steady rhythm, and the fight ends in a victory, a loss or a restart from
 * the store. Tests move two clocks separately: frames() and seconds() run the strikes and popups,
 * while setClock() moves the time of day that the ten-minute limit is measured on. Results are
 * read from the field, the record, the store, the log and three kinds of message: tips, popups and
 * floating texts.
 */
#include "monsters/BattlefieldPlaneData.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "collections/CollectionsFixture.h"
#include "monsters/MonsterFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"

namespace {

// The six troop counts from the lowest tier to the highest. The tests fill it by position, so {3,
// 5, 1, 0, 0, 0} means 3 farmers, 5 militia and 1 soldier; reordering the fields would change the
// meaning of every such list.
struct Army {
    std::int32_t farmer = 0, militia = 0, soldier = 0, knight = 0, royalknight = 0, warLeader = 0;
    bool operator==(const Army&) const = default;
};

// Sets the attack last, because attackOfArmy() has to work from all six new counts.
void setArmy(BattlefieldPlaneData& field, const Army& army) {
    field.setFarmer(army.farmer);
    field.setMilitia(army.militia);
    field.setSoldier(army.soldier);
    field.setKnight(army.knight);
    field.setRoyalknight(army.royalknight);
    field.setWarLeader(army.warLeader);
    field.setAttack(field.attackOfArmy());
}

// Reads the counts back in the order of Army's fields, so one comparison covers all six tiers and
// also catches a change in a tier the test did not mean to touch.
Army armyOf(const BattlefieldPlaneData& field) {
    return {field.farmer(), field.militia(),     field.soldier(),
            field.knight(), field.royalknight(), field.warLeader()};
}

// Looks for a whole message equal to the text; a message that merely includes it does not count.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The panel starts (and binds its buttons) on its first shown frame.
void openPanel(MonsterFixture& game) {
    game.field->object().setActive(true);
    game.frames(1);
}

}  // namespace

// A farmer weighs 1, a militia 2.5, a soldier 6.25, and so on. The sum is taken with its fractions
// and cut once at the end: 3 + 5 * 2.5 + 1 * 6.25 = 21.75 gives 21, and 1 + 2 * 2.5 + 3 * 6.25 =
// 24.75 gives 24.
TEST(BattlefieldArmy, AttackWeighsEachTierTwoAndAHalfTimesTheOneBelow) {
    MonsterFixture game;
    openPanel(game);
    struct Case {
        Army army;
        std::int32_t attack;
    };
    const Case cases[] = {
        {{3, 5, 1, 0, 0, 0}, 21},
        {{1, 2, 3, 0, 0, 0}, 24},
        {{0, 0, 0, 1, 1, 1}, 152},  // 15.625 + 39.0625 + 97.65625 = 152.34375
        {{0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        setArmy(*game.field, c.army);
        EXPECT_EQ(game.field->attackOfArmy(), c.attack);
        EXPECT_EQ(game.field->attack(), c.attack);
    }
}

// Two troops of a tier become one of the next, and an odd one stays. Soldiers merge first (1 makes
// no knight), then militia (5 make 2 soldiers, 1 stays), then farmers (3 make 1 militia, 1 stays),
// which gives {1, 2, 3}. From the bottom up, the new troops would merge again in the same press
// and end as {1, 0, 0, 2}.
TEST(BattlefieldArmy, NormalArmamentMergesPairsUpwardsFromTheTop) {
    MonsterFixture game;
    openPanel(game);
    setArmy(*game.field, {3, 5, 1, 0, 0, 0});
    game.frames(1);
    // The price is 10 for each farmer, militia and soldier before the merge: (3 + 5 + 1) * 10 =
    // 90.
    EXPECT_EQ(game.field->normalupgrade_txt->text(), "消耗90普通材料");
    game.record->setNormalAssets(90);

    ASSERT_TRUE(game.field->normalupgrade_btn->press());
    EXPECT_EQ(armyOf(*game.field), (Army{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(game.field->attack(), 24);
    EXPECT_EQ(game.record->normalAssets(), 0);
    EXPECT_TRUE(contains(game.tips(), "普通武装完成"));
    EXPECT_EQ(game.store().getInt(BattlefieldPlaneData::kSoldierKey), 3);
}

// Here only knights and royal knights are counted and merged: (3 + 3) * 10 = 60 of the 65
// materials go. Three royal knights make 1 war leader and leave 1, then three knights make 1 royal
// knight and leave 1, so royal knights end at 2. The lone farmer is neither charged for nor
// changed.
TEST(BattlefieldArmy, PerfectArmamentMergesKnightsAndRoyalKnights) {
    MonsterFixture game;
    openPanel(game);
    setArmy(*game.field, {1, 0, 0, 3, 3, 0});
    game.record->setNiceAssets(65);
    ASSERT_TRUE(game.field->prefectupgrade_btn->press());
    EXPECT_EQ(armyOf(*game.field), (Army{1, 0, 0, 1, 2, 1}));
    EXPECT_EQ(game.record->niceAssets(), 5);
    EXPECT_TRUE(contains(game.tips(), "完善武装完成"));
}

// With no troops the price is 0, which an empty stock can pay, so both armaments report success
// instead of a shortage.
TEST(BattlefieldArmy, ArmamentsOfAnEmptyArmyCostNothingAndSucceed) {
    MonsterFixture game;
    openPanel(game);
    ASSERT_TRUE(game.field->normalupgrade_btn->press());
    ASSERT_TRUE(game.field->prefectupgrade_btn->press());
    EXPECT_TRUE(contains(game.tips(), "普通武装完成"));
    EXPECT_TRUE(contains(game.tips(), "完善武装完成"));
    EXPECT_EQ(armyOf(*game.field), Army{});
}

// Both stocks are one short: 9 lower troops cost 90 against 89, and 2 knights cost 20 against 19.
// A refusal must come before any troop or material changes, and each refusal shows its own tip.
TEST(BattlefieldArmy, ArmamentsShortOfMaterialsChangeNothing) {
    MonsterFixture game;
    openPanel(game);
    setArmy(*game.field, {3, 5, 1, 2, 0, 0});
    game.record->setNormalAssets(89);
    game.record->setNiceAssets(19);
    game.field->hand_normalBtn();
    game.field->hand_prefectBtn();
    EXPECT_EQ(armyOf(*game.field), (Army{3, 5, 1, 2, 0, 0}));
    EXPECT_EQ(game.record->normalAssets(), 89);
    EXPECT_EQ(game.record->niceAssets(), 19);
    EXPECT_EQ(game.tips(), (std::vector<std::string>{"金钱或资源不够", "金钱或资源不够"}));
}

// Four towns with 25 supporters each give 100 farmers at 10 money a head. The 600 money is over
// the 500 needed to call but under the price of 1000, so the call goes through and money ends at 0
// instead of -400.
TEST(BattlefieldArmy, CallingFarmersTakesEverySupporterAndMoneyStopsAtZero) {
    MonsterFixture game;
    openPanel(game);
    for (std::size_t which = 0; which < 4; ++which) {
        game.town(which).setSupportPeople(25);
        ASSERT_EQ(game.town(which).supportPeople(), 25) << "town " << which << " holds 25";
    }
    game.record->setMoney(600);
    game.frames(1);
    EXPECT_EQ(game.field->callFarmer_txt->text(), "消耗1000金币");
    EXPECT_TRUE(game.field->suportPeople_txt->text().starts_with("支持100人口/"));

    ASSERT_TRUE(game.field->callFarmer_btn->press());
    EXPECT_EQ(game.record->money(), 0);
    EXPECT_EQ(game.field->farmer(), 100);
    EXPECT_EQ(game.field->attack(), 100);
    for (std::size_t which = 0; which < 4; ++which) {
        EXPECT_EQ(game.town(which).supportPeople(), 0);
    }
    EXPECT_TRUE(contains(game.tips(), "召集农民100"));
}

// The 500 is a threshold for calling, not a price. With 499 the call is refused although it would
// cost nothing, and with 500 it succeeds, takes no money and reports 0 farmers.
TEST(BattlefieldArmy, CallingFarmersNeedsFiveHundredMoneyWhateverTheCost) {
    MonsterFixture game;
    openPanel(game);
    game.record->setMoney(499);
    ASSERT_EQ(game.field->suportPeople(), 0);
    game.field->hand_callfarmerBtn();
    EXPECT_EQ(game.record->money(), 499);
    EXPECT_EQ(game.tips(), std::vector<std::string>{"金钱或资源不够"});

    game.record->setMoney(500);
    game.field->hand_callfarmerBtn();
    EXPECT_EQ(game.record->money(), 500) << "no supporters: the call costs nothing";
    EXPECT_TRUE(contains(game.tips(), "召集农民0"));
}

// The repaired count goes back into the store and is logged once. The attack follows from the
// loaded army: 4 knights * 15.625 = 62.5, cut to 62.
TEST(BattlefieldArmy, CountsLoadFromTheStoreAndNegativeOnesBecomeZero) {
    auto store = Store::inMemory();
    store->setInt(BattlefieldPlaneData::kKnightKey, 4);
    store->setInt(BattlefieldPlaneData::kFarmerKey, -3);
    MonsterFixture game(std::move(store));
    openPanel(game);
    EXPECT_EQ(armyOf(*game.field), (Army{0, 0, 0, 4, 0, 0}));
    EXPECT_EQ(game.field->attack(), 62);
    EXPECT_EQ(game.store().getInt(BattlefieldPlaneData::kFarmerKey), 0);
    EXPECT_EQ(std::count_if(game.logLines.begin(), game.logLines.end(),
                            [](const std::string& line) {
                                return line.find("BATTLEFIELDPLANEDATAFARMER") != std::string::npos;
                            }),
              1);
}

// A summon resets what an earlier army left behind, so the test first gives every tier 5 troops
// and hides the panel; both must be undone by callMonsty() alone. The clock is set before the call
// because the summon takes its start time from it.
TEST(BattlefieldFight, SummonPlacesTheMonsterWithFullHealthAndAnEmptyArmy) {
    MonsterFixture game;
    openPanel(game);
    setArmy(*game.field, {5, 5, 5, 5, 5, 5});
    game.field->object().setActive(false);
    game.setClock(MonsterFixture::kMorning);
    game.field->callMonsty(MonsterFixture::greatMonster(3));

    EXPECT_TRUE(game.panelShown());
    EXPECT_TRUE(game.field->monsty->active());
    EXPECT_EQ(game.field->monstyName(), "万恶之源");
    EXPECT_EQ(game.store().getString(BattlefieldPlaneData::kMonstyNameKey), "万恶之源");
    EXPECT_EQ(game.field->bloodProessBar->total(), 1000000);
    EXPECT_EQ(game.health(), 1000000);
    EXPECT_EQ(armyOf(*game.field), Army{});
    EXPECT_EQ(game.field->attack(), 0);
    EXPECT_TRUE(game.field->isBattleing());
    EXPECT_EQ(game.field->starttime(), MonsterFixture::kMorning);
}

// Three seconds are 180 frames, counted from the summon. Checking frames 179 and 180 fixes the
// strike to one frame, and the later ones at 360 and 540 show that the rhythm does not drift.
TEST(BattlefieldFight, StrikesFallEveryThreeSecondsFromTheSummon) {
    MonsterFixture game;
    game.summonWithAttack(1, 7);
    game.frames(179);
    EXPECT_EQ(game.health(), 1000000);
    game.frames(1);
    EXPECT_EQ(game.health(), 1000000 - 7);
    EXPECT_TRUE(contains(game.popups(), "-7"));
    game.frames(179);
    EXPECT_EQ(game.health(), 1000000 - 7);
    game.frames(1);
    EXPECT_EQ(game.health(), 1000000 - 14);
    game.frames(180);
    EXPECT_EQ(game.health(), 1000000 - 21);
}

// The strike and its red flash are separate: the flash needs a shown panel, while the damage does
// not.
TEST(BattlefieldFight, StrikesGoOnWhileThePanelIsHiddenAndFlashOnlyWhenShown) {
    MonsterFixture game;
    game.summonWithAttack(1, 10);
    auto* picture = game.field->monsty->getComponent<Image>();
    game.frames(180);
    game.frames(6);
    EXPECT_NE(picture->tint(), (Color{255, 255, 255, 255})) << "the monster flashes red";
    // Thirty more frames outlast the flash, so the picture must be back at its plain white tint,
    // not left part of the way.
    game.frames(30);
    EXPECT_EQ(picture->tint(), (Color{255, 255, 255, 255}));

    game.field->object().setActive(false);
    // The frames so far add up to 396 here, past the second strike at 360 and before the third at
    // 540, hence two blows of 10.
    game.frames(180);
    EXPECT_EQ(game.health(), 1000000 - 20);
    EXPECT_TRUE(game.field->isBattleing());
}

// The fight is over and the fame paid at the killing blow, but the messages come one after
// another: fame at once, experience about a second later, and then the clearing of the name and
// the monster. The last fame check makes sure that none of the later steps pays again.
TEST(BattlefieldFight, VictoryPaysFameAndExperienceOnceAndClearsTheField) {
    MonsterFixture game;
    game.summonWithAttack(1, 50);
    // Health of 40 against an attack of 50 lets the first strike win.
    game.field->bloodProessBar->setCurrent(40);
    const std::int32_t fame = game.record->power();
    const std::int32_t level = game.record->level();
    game.field->object().setActive(false);
    game.frames(180);

    EXPECT_FALSE(game.field->isBattleing());
    EXPECT_TRUE(game.panelShown()) << "the victory opens the panel";
    EXPECT_EQ(game.record->power(), fame + 10);
    EXPECT_GT(game.record->level(), level);
    EXPECT_TRUE(contains(game.popups(), "声望+10"));
    game.frames(60);
    EXPECT_TRUE(contains(game.popups(), "经验+1000"));
    EXPECT_EQ(game.field->monstyName(), "三首魔狼") << "cleared a second after the last reward";
    game.seconds(3);
    EXPECT_EQ(game.field->monstyName(), "");
    EXPECT_FALSE(game.field->monsty->active());
    EXPECT_EQ(game.record->power(), fame + 10);
    EXPECT_TRUE(game.store().hasKey(BattlefieldPlaneData::kStartTimeKey))
        << "a won fight keeps its start time";
}

// The clearing after a victory is delayed, so a new summon can arrive while it still waits. The
// same monster is called again on purpose: a clearing that only compared names would take the new
// fight for the old one and wipe it.
TEST(BattlefieldFight, ASummonRightAfterAVictoryIsNotClearedByIt) {
    MonsterFixture game;
    game.summonWithAttack(1, 50);
    game.field->bloodProessBar->setCurrent(40);
    game.frames(180);
    ASSERT_FALSE(game.field->isBattleing());
    ASSERT_EQ(game.field->monstyName(), "三首魔狼") << "the name stays until the clearing";

    game.field->callMonsty(MonsterFixture::greatMonster(1));
    // Five seconds reach well past the moment when the old clearing was due.
    game.seconds(5);
    EXPECT_EQ(game.field->monstyName(), "三首魔狼");
    EXPECT_TRUE(game.field->monsty->active());
    EXPECT_TRUE(game.field->isBattleing());
}

// The time limit is checked only in frames where the panel is shown, while strikes run either way.
// The countdown text is not padded: 600 - 61 = 539 seconds reads 0:8:59.
TEST(BattlefieldFight, ALostFightIsSeenOnlyWhileThePanelShows) {
    MonsterFixture game;
    game.summonWithAttack(2, 5);
    game.frames(1);
    EXPECT_EQ(game.field->times_txt->text(), "0:10:0");
    game.setClock(MonsterFixture::kMorning.addSeconds(61));
    game.frames(1);
    EXPECT_EQ(game.field->times_txt->text(), "0:8:59");

    game.field->object().setActive(false);
    game.setClock(MonsterFixture::kMorning.addSeconds(600));
    // These 180 frames with the two before them reach the strike at frame 180, so one blow of 5
    // still lands after the ten minutes are up.
    game.frames(180);
    EXPECT_TRUE(game.field->isBattleing()) << "nobody looks, so the fight goes on";
    EXPECT_EQ(game.health(), 1000000 - 5);

    game.field->object().setActive(true);
    game.frames(1);
    EXPECT_FALSE(game.field->isBattleing());
    EXPECT_EQ(game.field->monstyName(), "");
    EXPECT_FALSE(game.store().hasKey(BattlefieldPlaneData::kStartTimeKey));
    EXPECT_TRUE(contains(game.popups(), "魔兽任务失败"));
    EXPECT_EQ(game.field->times_txt->text(), "0:0:0");
    const std::int32_t left = game.health();
    // Seven seconds would hold at least two strikes if the lost fight's task were still running.
    game.seconds(7);
    EXPECT_EQ(game.health(), left) << "no strike after the loss";
}

// Summoned while the time service answered ten years ahead: back on the true time the
// fight has its ten minutes from the return, then is lost once.
TEST(BattlefieldFight, AFightSummonedOnAClockFarAheadGetsItsMinutesFromTheReturn) {
    MonsterFixture game;
    const DateTime back = MonsterFixture::kMorning;
    game.summonWithAttack(2, 5);
    game.setClock(back.addHours(24 * 3650));
    game.field->setStarttime(game.clock->time);  // as a summon on that clock stores it
    game.frames(1);
    // The stored start now lies 3650 days ahead of the clock, so the field takes the present
    // moment as the start instead of counting down years.
    game.setClock(back);
    game.frames(1);
    EXPECT_EQ(game.field->times_txt->text(), "0:10:0");
    EXPECT_TRUE(game.field->isBattleing());
    game.setClock(back.addSeconds(600));
    game.frames(1);
    EXPECT_FALSE(game.field->isBattleing());
    const std::vector<std::string> popups = game.popups();
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "魔兽任务失败"), 1);
}

// Each summon starts its own strike task, and a loss has to end the old one. The lost fight had
// run 91 frames, so its next strike was due 89 frames later, inside the 120 that follow the new
// summon; the new fight's own strike comes only at 180.
TEST(BattlefieldFight, ALostFightsTaskDoesNotStrikeTheNextMonster) {
    MonsterFixture game;
    game.summonWithAttack(2, 5);
    game.frames(90);
    game.setClock(MonsterFixture::kMorning.addSeconds(700));
    game.frames(1);
    ASSERT_FALSE(game.field->isBattleing());
    game.setClock(MonsterFixture::kMorning.addSeconds(701));
    game.field->callMonsty(MonsterFixture::greatMonster(4));
    // The summon emptied the army, so the troops are given after it.
    game.field->setFarmer(5);
    game.field->setAttack(5);
    game.frames(120);
    EXPECT_EQ(game.health(), 1000000) << "the old task would have struck by now";
    game.frames(60);
    EXPECT_EQ(game.health(), 1000000 - 5);
}

// Name, health, start time and troops come back from the store. The inner scope ends the first
// game before the file is opened again, so the second game knows only what was saved.
TEST(BattlefieldFight, ARestartContinuesTheFightWithItsHealthAndStartTime) {
    StoreFile file("battlefield-restart");
    {
        MonsterFixture game(file.open());
        game.summonWithAttack(5, 9);
        game.seconds(6);
        ASSERT_EQ(game.health(), 1000000 - 18);
    }
    MonsterFixture game(file.open());
    EXPECT_TRUE(game.panelShown());
    EXPECT_TRUE(game.field->isBattleing());
    EXPECT_EQ(game.field->monstyName(), "玄武");
    EXPECT_EQ(game.field->farmer(), 9);
    EXPECT_EQ(game.health(), 1000000 - 18);
    // The limit is still measured from the first game's summon: 600 - 120 = 480 seconds are left.
    // The strike rhythm begins anew, with a blow three seconds into the second game.
    game.setClock(MonsterFixture::kMorning.addSeconds(120));
    game.frames(1);
    EXPECT_EQ(game.field->times_txt->text(), "0:8:0");
    game.seconds(3);
    EXPECT_EQ(game.health(), 1000000 - 27);
}

// Both rewards have to reach the record at the killing blow, with the popups only telling of them.
// If the experience were paid with its popup, closing the game in between would lose it.
TEST(BattlefieldFight, AVictoryIsPaidOnceAcrossARestartBetweenItsPopups) {
    StoreFile file("battlefield-victory");
    std::int32_t fame = 0;
    std::int32_t level = 0;
    {
        MonsterFixture game(file.open());
        game.summonWithAttack(1, 50);
        game.field->bloodProessBar->setCurrent(40);
        fame = game.record->power();
        level = game.record->level();
        // One frame past the killing strike at 180 closes the game after the fame popup and before
        // the experience one.
        game.frames(181);
        ASSERT_EQ(game.record->power(), fame + 10);
    }
    MonsterFixture game(file.open());
    EXPECT_EQ(game.record->power(), fame + 10);
    EXPECT_GT(game.record->level(), level) << "the experience came with the victory";
    EXPECT_FALSE(game.field->isBattleing());
    EXPECT_FALSE(game.panelShown());
    // This gives a leftover reward or clearing step time to run, and the fame must stay as it was.
    game.seconds(5);
    EXPECT_EQ(game.record->power(), fame + 10);
}

// A saved name that matches no known monster cannot be fought, even with health left. The name is
// removed from the store too, so the next start does not meet it again.
TEST(BattlefieldRestore, AnUnknownMonsterNameIsClearedWithOneLogLine) {
    auto store = Store::inMemory();
    store->setString(BattlefieldPlaneData::kMonstyNameKey, "不存在的魔兽");
    store->setInt(std::string(BattlefieldPlaneData::kBloodKey) + "total", 100);
    store->setInt(std::string(BattlefieldPlaneData::kBloodKey) + "current", 50);
    MonsterFixture game(std::move(store));
    EXPECT_FALSE(game.field->isBattleing());
    EXPECT_EQ(game.field->monstyName(), "");
    EXPECT_EQ(game.store().getString(BattlefieldPlaneData::kMonstyNameKey), "");
    EXPECT_FALSE(game.panelShown());
    EXPECT_EQ(std::count_if(game.logLines.begin(), game.logLines.end(),
                            [](const std::string& line) {
                                return line.find("不存在的魔兽") != std::string::npos;
                            }),
              1);
}

// Total and current health are two separate stored numbers and can disagree. The current one is
// limited to 0..total, written back and logged, and the fight goes on.
TEST(BattlefieldRestore, HealthAboveItsTotalIsBroughtToTheTotal) {
    auto store = Store::inMemory();
    store->setString(BattlefieldPlaneData::kMonstyNameKey, "异魔");
    store->setInt(std::string(BattlefieldPlaneData::kBloodKey) + "total", 1000);
    store->setInt(std::string(BattlefieldPlaneData::kBloodKey) + "current", 5000);
    MonsterFixture game(std::move(store));
    EXPECT_TRUE(game.field->isBattleing());
    EXPECT_EQ(game.health(), 1000);
    EXPECT_EQ(game.store().getInt(std::string(BattlefieldPlaneData::kBloodKey) + "current"), 1000);
    EXPECT_EQ(
        std::count_if(
            game.logLines.begin(), game.logLines.end(),
            [](const std::string& line) {
                return line.find("bloodProessBarcurrent held 5000, outside 0..1000; set to 1000") !=
                       std::string::npos;
            }),
        1);
}

// The menu entry asks for a monster on the field first; without one it shows a floating text and
// leaves the panel closed.
TEST(BattlefieldMenu, TheEntryOpensTheFieldOnlyWithAMonsterOnIt) {
    MonsterFixture game;
    game.menu->on_Button_battlefield();
    EXPECT_FALSE(game.panelShown());
    EXPECT_EQ(game.floating(), std::vector<std::string>{"需要有召唤魔兽后才能进入！"});

    game.summonWithAttack(1, 1);
    game.field->object().setActive(false);
    game.menu->on_Button_battlefield();
    EXPECT_TRUE(game.panelShown());
}

TEST(BattlefieldMenu, TheShareFlagDefaultsToOnAndIsStored) {
    MonsterFixture game;
    EXPECT_TRUE(game.menu->iscanshare());
    game.menu->setIscanshare(false);
    EXPECT_FALSE(game.menu->iscanshare());
    // The fallback of 7 tells a stored 0 from a missing key, which would read as 7.
    EXPECT_EQ(game.store().getInt(MenuData::kShareKey, 7), 0);
}

TEST(BattlefieldHelp, TheHelpButtonTogglesTheHelpText) {
    MonsterFixture game;
    openPanel(game);
    EXPECT_FALSE(game.field->help_gameObject->active());
    ASSERT_TRUE(game.field->help_btn->press());
    EXPECT_TRUE(game.field->help_gameObject->active());
    ASSERT_TRUE(game.field->help_btn->press());
    EXPECT_FALSE(game.field->help_gameObject->active());
}

// Until the clock has an answer the restored fight can be neither kept nor lost, so it stays on.
// Eleven minutes after the summon the first shown frame with a time decides it.
TEST(BattlefieldRestore, AFightWhoseTimeRanOutWhileClosedIsLostOnceTheClockIsBack) {
    StoreFile file("battlefield-expired");
    {
        MonsterFixture game(file.open());
        game.summonWithAttack(7, 3);
        game.frames(1);
    }
    MonsterFixture game(file.open());
    EXPECT_TRUE(game.panelShown()) << "the start of play shows the fight";
    EXPECT_TRUE(game.field->isBattleing()) << "no network time yet: nothing is decided";
    game.setClock(MonsterFixture::kMorning.addSeconds(11 * 60));
    game.frames(1);
    EXPECT_FALSE(game.field->isBattleing());
    EXPECT_EQ(game.store().getString(BattlefieldPlaneData::kMonstyNameKey), "");
    EXPECT_TRUE(contains(game.popups(), "魔兽任务失败"));
}

// 300,000,000 farmers cost 3,000,000,000 materials: past 32 bits the price came out negative
// and the armament paid materials out.
TEST(BattlefieldRestore, TroopsPastTheirRangeAreBroughtIntoItAndTheArmamentCostsWhatItShows) {
    auto store = Store::inMemory();
    store->setInt(BattlefieldPlaneData::kFarmerKey, 300'000'000);
    store->setInt(BattlefieldPlaneData::kSoldierKey, 300'000'000);
    store->setInt(BattlefieldPlaneData::kWarLeaderKey, -2);
    MonsterFixture game(std::move(store));
    openPanel(game);
    EXPECT_EQ(game.field->farmer(), 50'000'000);
    EXPECT_EQ(game.store().getInt(BattlefieldPlaneData::kSoldierKey), 50'000'000);
    EXPECT_EQ(game.field->warLeader(), 0);
    // With each tier held to 50,000,000, farmers and soldiers cost (50,000,000 + 50,000,000) * 10,
    // which fits in 32 bits. Even three full tiers, at 1,500,000,000, stay below 2,147,483,647.
    EXPECT_EQ(game.field->normal(), 1'000'000'000);
    for (const std::string key :
         {"FARMER held 300000000", "SOLDIER held 300000000", "WARLEADER held -2"}) {
        EXPECT_EQ(std::count_if(
                      game.logLines.begin(), game.logLines.end(),
                      [&](const std::string& line) { return line.find(key) != std::string::npos; }),
                  1)
            << key;
    }
    game.record->setNormalAssets(1000);
    game.field->hand_normalBtn();
    EXPECT_EQ(game.record->normalAssets(), 1000) << "refused: the price is a billion";
}
