/*
 * Drives the battlefield through a MonsterFixture: armies are set and merged, monsters summoned,
 * and fights run to victory, loss or a restart. Two kinds of time matter. Blows fall by frames,
 * 180 to a blow, while the ten-minute limit is read against the clock that tests move with
 * setClock, so a test can advance one without the other. Results are read back from the field, the
 * player's record, the store and the popups. Restart tests open one StoreFile again after the
 * first game is destroyed.
 */
#include "monsters/Battlefield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "collections/CollectionsFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "monsters/MonsterFixture.h"

namespace {

// Troop counts from the weakest tier to the strongest. Tests fill it by position, so {3, 5, 1, 0,
// 0, 0} means 3 farmers, 5 militia and 1 soldier; moving a field would change what those lists
// mean without an error. The defaulted comparison checks a whole army at once.
struct Army {
    std::int32_t farmer = 0, militia = 0, soldier = 0, knight = 0, royalKnight = 0, warLeader = 0;
    bool operator==(const Army&) const = default;
};

// The attack goes last: attackOfArmy weighs the counts the field holds at that moment, so calling
// it earlier would weigh a mix of the old army and the new one.
void setArmy(Battlefield& field, const Army& army) {
    field.setFarmer(army.farmer);
    field.setMilitia(army.militia);
    field.setSoldier(army.soldier);
    field.setKnight(army.knight);
    field.setRoyalKnight(army.royalKnight);
    field.setWarLeader(army.warLeader);
    field.setAttack(field.attackOfArmy());
}

// Filled by position as well, so the getters must follow the field order of Army; two of them
// swapped would compile and compare the wrong tiers.
Army armyOf(const Battlefield& field) {
    return {field.farmer(), field.militia(),     field.soldier(),
            field.knight(), field.royalKnight(), field.warLeader()};
}

// Matches a whole text, not a part of one. Other popups may be up at the same moment, so tests
// that use it leave the length and order of the list open.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The panel starts (and binds its buttons) on its first shown frame. The army's buttons
// work only while a fight is on, so the tests that press them summon first.
void openPanel(MonsterFixture& game) {
    game.field->object().setActive(true);
    game.frames(1);
}

}  // namespace

TEST(BattlefieldArmy, AttackWeighsEachTierTwoAndAHalfTimesTheOneBelow) {
    MonsterFixture game;
    openPanel(game);
    struct Case {
        Army army;
        std::int32_t attack;
    };
    // The weights are 1, 2.5, 6.25 and so on, and the sum is cut to a whole number only at the
    // end: 3 + 12.5 + 6.25 = 21.75 gives 21. Cutting each tier by itself would turn the third case
    // into 15 + 39 + 97 = 151.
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

TEST(BattlefieldArmy, NormalArmamentMergesPairsUpwardsFromTheTop) {
    MonsterFixture game;
    game.summonWithAttack(1, 0);
    openPanel(game);
    // The price is ten for each farmer, militia and soldier, paired or not: (3 + 5 + 1) * 10 = 90.
    // Soldiers merge first, so troops made in this pass are not merged again: the lone soldier
    // stays, 5 militia leave 1 and add 2 soldiers, 3 farmers leave 1 and add 1 militia. From the
    // bottom up the same army would end as 1 farmer and 2 knights.
    setArmy(*game.field, {3, 5, 1, 0, 0, 0});
    game.frames(1);
    EXPECT_EQ(game.field->armySide().normalUpgradeLabel.text(), "消耗90普通材料");
    // Exactly the price: 90 is enough and leaves 0, while 89 is refused in
    // ArmamentsShortOfMaterialsChangeNothing.
    game.record->setCommonMaterials(90);

    ASSERT_TRUE(game.field->armySide().normalUpgradeButton.press());
    EXPECT_EQ(armyOf(*game.field), (Army{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(game.field->attack(), 24);
    EXPECT_EQ(game.record->commonMaterials(), 0);
    EXPECT_TRUE(contains(game.tips(), "普通武装完成"));
    // The merged counts reach the store as well, so a restart would load the new army.
    EXPECT_EQ(game.store().getInt(Battlefield::kSoldierKey), 3);
}

TEST(BattlefieldArmy, PerfectArmamentMergesKnightsAndRoyalKnights) {
    MonsterFixture game;
    game.summonWithAttack(1, 0);
    openPanel(game);
    // Ten rare materials for each knight and royal knight make 60 of the 65. The royal knights
    // merge first: 3 leave 1 and give 1 war leader. Then 3 knights leave 1 and add 1 royal knight,
    // which makes 2. The farmer is neither charged for nor merged.
    setArmy(*game.field, {1, 0, 0, 3, 3, 0});
    game.record->setRareMaterials(65);
    ASSERT_TRUE(game.field->armySide().perfectUpgradeButton.press());
    EXPECT_EQ(armyOf(*game.field), (Army{1, 0, 0, 1, 2, 1}));
    EXPECT_EQ(game.record->rareMaterials(), 5);
    EXPECT_TRUE(contains(game.tips(), "完善武装完成"));
}

// A tier holds at most 50,000,000 troops, so the armament's price stays inside 32 bits; a
// call or an armament past it stops there, and the army's attack stops at the largest value.
TEST(BattlefieldArmy, ArmamentsAndFarmersStopAtTheMostTroopsATierHolds) {
    constexpr std::int32_t kTop = 2147483647;
    constexpr std::int32_t kMostTroops = 50'000'000;
    MonsterFixture game;
    game.summonWithAttack(1, 0);
    openPanel(game);
    // 4 soldiers cost 40 and make 2 knights. 49,999,999 + 2 would be one over the cap, so the
    // count stops at 50,000,000.
    setArmy(*game.field, {0, 0, 4, kMostTroops - 1, 0, 0});
    game.record->setCommonMaterials(40);
    ASSERT_TRUE(game.field->armySide().normalUpgradeButton.press());
    EXPECT_EQ(game.field->knight(), kMostTroops);
    // 2 royal knights make 1 war leader on top of a full tier. 50,000,000 * 97.65625 is about 4.88
    // billion, more than a signed 32-bit value holds, so the attack stops at kTop.
    setArmy(*game.field, {0, 0, 0, 0, 2, kMostTroops});
    game.record->setRareMaterials(20);
    ASSERT_TRUE(game.field->armySide().perfectUpgradeButton.press());
    EXPECT_EQ(game.field->warLeader(), kMostTroops);
    EXPECT_EQ(game.field->attack(), kTop);

    // Ten places are left for 25 supporters, so only ten of them show up in the farmer count.
    setArmy(*game.field, {kMostTroops - 10, 0, 0, 0, 0, 0});
    game.town(0).setSupportPeople(25);
    game.record->setMoney(1000);
    ASSERT_TRUE(game.field->armySide().callFarmerButton.press());
    EXPECT_EQ(game.field->farmer(), kMostTroops);
}

TEST(BattlefieldArmy, NormalArmamentOfAnEmptyArmyCostsNothingAndSucceeds) {
    MonsterFixture game;
    game.summonWithAttack(1, 0);
    openPanel(game);
    // No troops make a price of 0, which an empty stock covers, so the armament reports success
    // with nothing merged. The perfect armament answers differently, as the next test shows.
    ASSERT_TRUE(game.field->armySide().normalUpgradeButton.press());
    EXPECT_TRUE(contains(game.tips(), "普通武装完成"));
    EXPECT_EQ(armyOf(*game.field), Army{});
}

// Without two knights or two royal knights there is nothing to merge: the perfect
// armament says so and keeps the rare materials it would have taken for nothing.
TEST(BattlefieldArmy, PerfectArmamentWithNoPairToMergeSaysSoAndChargesNothing) {
    // Each army lacks a pair in its own way: no troops at all, pairs only in the tiers that normal
    // armament merges, a lone knight, and one knight and one royal knight beside four war leaders,
    // who have no tier above them to merge into.
    const Army armies[] = {{}, {5, 3, 1, 0, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 1, 4}};
    for (const Army& army : armies) {
        MonsterFixture game;
        game.summonWithAttack(1, 0);
        openPanel(game);
        setArmy(*game.field, army);
        game.record->setRareMaterials(500);
        ASSERT_TRUE(game.field->armySide().perfectUpgradeButton.press());
        // The whole list is compared, so a success tip next to the refusal would fail here too.
        EXPECT_EQ(game.tips(), std::vector<std::string>{"没有成对的骑士或皇家骑士可以武装"})
            << army.knight << "/" << army.royalKnight;
        EXPECT_EQ(game.record->rareMaterials(), 500);
        EXPECT_EQ(armyOf(*game.field), army);
    }
}

TEST(BattlefieldArmy, ArmamentsShortOfMaterialsChangeNothing) {
    MonsterFixture game;
    openPanel(game);
    setArmy(*game.field, {3, 5, 1, 2, 0, 0});
    // One short of each price: 9 troops cost 90 and 2 knights cost 20. The methods are called
    // directly because no fight is on, so the buttons would not work.
    game.record->setCommonMaterials(89);
    game.record->setRareMaterials(19);
    game.field->upgradeNormally();
    game.field->upgradePerfectly();
    EXPECT_EQ(armyOf(*game.field), (Army{3, 5, 1, 2, 0, 0}));
    EXPECT_EQ(game.record->commonMaterials(), 89);
    EXPECT_EQ(game.record->rareMaterials(), 19);
    EXPECT_EQ(game.tips(), (std::vector<std::string>{"金钱或资源不够", "金钱或资源不够"}));
}

TEST(BattlefieldArmy, CallingFarmersTakesEverySupporterAndMoneyStopsAtZero) {
    MonsterFixture game;
    game.summonWithAttack(1, 0);
    openPanel(game);
    for (std::size_t which = 0; which < 4; ++which) {
        game.town(which).setSupportPeople(25);
        ASSERT_EQ(game.town(which).supportPeople(), 25) << "town " << which << " holds 25";
    }
    // 100 supporters at 10 each cost 1000, but the call asks only for 500 in hand. With 600 it
    // goes through, takes what there is and stops at 0, and all 100 farmers still come.
    game.record->setMoney(600);
    game.frames(1);
    EXPECT_EQ(game.field->armySide().callFarmerLabel.text(), "消耗1000金币");
    EXPECT_TRUE(game.field->armySide().supportPeopleLabel.text().starts_with("支持100人口/"));

    ASSERT_TRUE(game.field->armySide().callFarmerButton.press());
    EXPECT_EQ(game.record->money(), 0);
    EXPECT_EQ(game.field->farmer(), 100);
    // A farmer weighs 1, so the attack equals the count. The call itself must bring the attack up
    // to date, as nothing in the test does.
    EXPECT_EQ(game.field->attack(), 100);
    for (std::size_t which = 0; which < 4; ++which) {
        EXPECT_EQ(game.town(which).supportPeople(), 0);
    }
    EXPECT_TRUE(contains(game.tips(), "召集农民100"));
}

TEST(BattlefieldArmy, CallingFarmersNeedsFiveHundredMoneyWhateverTheCost) {
    MonsterFixture game;
    openPanel(game);
    // The threshold holds even where the price is 0: with no supporters to pay for, 499 is still
    // refused and 500 passes.
    game.record->setMoney(499);
    ASSERT_EQ(game.field->supporters(), 0);
    game.field->callFarmers();
    EXPECT_EQ(game.record->money(), 499);
    EXPECT_EQ(game.tips(), std::vector<std::string>{"金钱或资源不够"});

    game.record->setMoney(500);
    game.field->callFarmers();
    EXPECT_EQ(game.record->money(), 500) << "no supporters: the call costs nothing";
    EXPECT_TRUE(contains(game.tips(), "召集农民0"));
}

TEST(BattlefieldArmy, CountsLoadFromTheStoreAndNegativeOnesBecomeZero) {
    auto store = Store::inMemory();
    // The values go in before the fixture takes the store over, so the field meets them as it
    // loads.
    store->setInt(Battlefield::kKnightKey, 4);
    store->setInt(Battlefield::kFarmerKey, -3);
    MonsterFixture game(std::move(store));
    openPanel(game);
    EXPECT_EQ(armyOf(*game.field), (Army{0, 0, 0, 4, 0, 0}));
    // 4 * 15.625 = 62.5, cut to 62. The attack is worked out from the loaded counts, since the
    // store was given none.
    EXPECT_EQ(game.field->attack(), 62);
    EXPECT_EQ(game.store().getInt(Battlefield::kFarmerKey), 0);
    // The corrected count is written back, and the single log line names the key it was found
    // under.
    EXPECT_EQ(std::count_if(game.logLines.begin(), game.logLines.end(),
                            [](const std::string& line) {
                                return line.find("BATTLEFIELDPLANEDATAFARMER") != std::string::npos;
                            }),
              1);
}

TEST(BattlefieldFight, SummonPlacesTheMonsterWithFullHealthAndAnEmptyArmy) {
    MonsterFixture game;
    openPanel(game);
    // An old army and a hidden panel are set up on purpose, so that the summon has something to
    // clear and something to show.
    setArmy(*game.field, {5, 5, 5, 5, 5, 5});
    game.field->object().setActive(false);
    // The summon takes its start time from the clock, so the clock must be set before callMonster.
    game.setClock(MonsterFixture::kMorning);
    game.field->callMonster(MonsterFixture::greatMonster(3));

    EXPECT_TRUE(game.panelShown());
    EXPECT_TRUE(game.field->monsterSide().figure.active());
    EXPECT_EQ(game.field->monsterName(), "万恶之源");
    EXPECT_EQ(game.store().getString(Battlefield::kMonsterNameKey), "万恶之源");
    EXPECT_EQ(game.field->monsterSide().healthBar.total(), 1000000);
    EXPECT_EQ(game.health(), 1000000);
    EXPECT_EQ(armyOf(*game.field), Army{});
    EXPECT_EQ(game.field->attack(), 0);
    EXPECT_TRUE(game.field->fighting());
    EXPECT_EQ(game.field->startTime(), MonsterFixture::kMorning);
}

TEST(BattlefieldFight, StrikesFallEveryThreeSecondsFromTheSummon) {
    MonsterFixture game;
    game.summonWithAttack(1, 7);
    // 180 frames make three seconds, so the first blow falls on the 180th frame and not on the
    // 179th. The next two come at frames 360 and 540, which shows that the interval does not
    // drift.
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

TEST(BattlefieldFight, StrikesGoOnWhileThePanelIsHiddenAndFlashOnlyWhenShown) {
    MonsterFixture game;
    game.summonWithAttack(1, 10);
    auto* picture = game.field->monsterSide().figure.getComponent<Image>();
    game.frames(180);
    // Six frames after the blow the picture is still tinted; thirty more bring its plain white
    // back.
    game.frames(6);
    EXPECT_NE(picture->tint(), (Color{255, 255, 255, 255})) << "the monster flashes red";
    game.frames(30);
    EXPECT_EQ(picture->tint(), (Color{255, 255, 255, 255}));

    game.field->object().setActive(false);
    // 216 frames have gone by since the summon, so the second blow, due at frame 360, falls within
    // these 180 while the panel is hidden.
    game.frames(180);
    EXPECT_EQ(game.health(), 1000000 - 20);
    EXPECT_TRUE(game.field->fighting());
}

TEST(BattlefieldFight, VictoryPaysFameAndExperienceOnceAndClearsTheField) {
    MonsterFixture game;
    game.summonWithAttack(1, 50);
    // With 40 health left against an attack of 50 the first blow decides the fight, instead of the
    // 20,000 blows that full health would take.
    game.field->monsterSide().healthBar.setCurrent(40);
    const std::int32_t fame = game.record->fame();
    const std::int32_t level = game.record->level();
    game.field->object().setActive(false);
    game.frames(180);

    EXPECT_FALSE(game.field->fighting());
    EXPECT_TRUE(game.panelShown()) << "the victory opens the panel";
    EXPECT_EQ(game.record->fame(), fame + 10);
    EXPECT_GT(game.record->level(), level);
    EXPECT_TRUE(contains(game.popups(), "声望+10"));
    // Both rewards are already in the record at the blow; only their popups come one after the
    // other, fame at once and experience within the next second. The name and the figure stay
    // until those are through.
    game.frames(60);
    EXPECT_TRUE(contains(game.popups(), "经验+1000"));
    EXPECT_EQ(game.field->monsterName(), "三首魔狼") << "cleared a second after the last reward";
    game.seconds(3);
    EXPECT_EQ(game.field->monsterName(), "");
    EXPECT_FALSE(game.field->monsterSide().figure.active());
    EXPECT_EQ(game.record->fame(), fame + 10);
    // A lost fight deletes this key instead, as ALostFightIsSeenOnlyWhileThePanelShows checks.
    EXPECT_TRUE(game.store().hasKey(Battlefield::kStartTimeKey))
        << "a won fight keeps its start time";
}

TEST(BattlefieldFight, VictoryFameStopsAtTheLargestValue) {
    MonsterFixture game;
    game.summonWithAttack(1, 50);
    game.field->monsterSide().healthBar.setCurrent(40);
    // Seven below the largest 32-bit value: the reward of 10 would pass it by 3, so the fame is
    // held at the limit and does not wrap to a negative number.
    game.record->setFame(2147483640);
    game.frames(180);
    EXPECT_FALSE(game.field->fighting());
    EXPECT_EQ(game.record->fame(), 2147483647);
}

TEST(BattlefieldFight, ASummonRightAfterAVictoryIsNotClearedByIt) {
    MonsterFixture game;
    game.summonWithAttack(1, 50);
    game.field->monsterSide().healthBar.setCurrent(40);
    game.frames(180);
    ASSERT_FALSE(game.field->fighting());
    ASSERT_EQ(game.field->monsterName(), "三首魔狼") << "the name stays until the clearing";

    // The clearing that follows the victory is still pending here. Five seconds are longer than it
    // takes, so if it reached the new fight, the name and the figure would be gone by the end.
    game.field->callMonster(MonsterFixture::greatMonster(1));
    game.seconds(5);
    EXPECT_EQ(game.field->monsterName(), "三首魔狼");
    EXPECT_TRUE(game.field->monsterSide().figure.active());
    EXPECT_TRUE(game.field->fighting());
}

TEST(BattlefieldFight, ALostFightIsSeenOnlyWhileThePanelShows) {
    MonsterFixture game;
    game.summonWithAttack(2, 5);
    game.frames(1);
    EXPECT_EQ(game.field->monsterSide().timesLabel.text(), "0:10:0");
    // 61 of the 600 seconds leave 539, which is 8 minutes and 59 seconds. The label writes its
    // parts without leading zeros, as 0:10:0 shows.
    game.setClock(MonsterFixture::kMorning.addSeconds(61));
    game.frames(1);
    EXPECT_EQ(game.field->monsterSide().timesLabel.text(), "0:8:59");

    game.field->object().setActive(false);
    // The limit is reached at exactly 600 seconds, but in a running game the loss is settled only
    // in a frame that shows the panel. The blows do not wait for that: the one due at frame 180
    // falls meanwhile.
    game.setClock(MonsterFixture::kMorning.addSeconds(600));
    game.frames(180);
    EXPECT_TRUE(game.field->fighting()) << "nobody looks, so the fight goes on";
    EXPECT_EQ(game.health(), 1000000 - 5);

    game.field->object().setActive(true);
    game.frames(1);
    EXPECT_FALSE(game.field->fighting());
    EXPECT_EQ(game.field->monsterName(), "");
    EXPECT_FALSE(game.store().hasKey(Battlefield::kStartTimeKey));
    EXPECT_TRUE(contains(game.popups(), "魔兽任务失败"));
    EXPECT_EQ(game.field->monsterSide().timesLabel.text(), "0:0:0");
    // Seven seconds would hold two more blows if the fight were still striking.
    const std::int32_t left = game.health();
    game.seconds(7);
    EXPECT_EQ(game.health(), left) << "no strike after the loss";
}

// A fight strikes on while nobody looks; its popups, whose countdowns stand still while
// the panel is hidden, used to pile up by the thousand.
TEST(BattlefieldFight, PopupsStayFewWhetherThePanelIsShownOrHidden) {
    MonsterFixture game;
    game.summonWithAttack(1, 5);
    game.field->object().setActive(false);
    // About 100 blows of 5 fall in 300 seconds, some 500 points of damage; the bound of 400 leaves
    // room for the exact frame of the last one.
    game.seconds(300);
    EXPECT_LT(game.health(), 1000000 - 400) << "the fight went on";
    EXPECT_TRUE(game.popups().empty()) << "no damage popup while nobody looks";

    game.field->object().setActive(true);
    game.seconds(30);
    EXPECT_LE(game.popups().size(), 1u) << "each blow's popup leaves before the next";

    // A call leaves a tip whether it is refused or goes through, so twenty in a row would stack
    // twenty tips if the field did not hold them at kMostPopups.
    for (int press = 0; press < 20; ++press) {
        game.field->callFarmers();
    }
    game.frames(1);
    EXPECT_EQ(game.tips().size(), Battlefield::kMostPopups);
    game.seconds(2);
    EXPECT_TRUE(game.tips().empty());
}

// Over, the fight says how it ended, its army's buttons rest, and the next summon shows
// the new fight even if the help was left open, without the last fight's popups.
TEST(BattlefieldFight, AnEndedFightSaysHowItEndedAndTheNextSummonShowsTheFight) {
    struct Case {
        const char* label;
        bool won;
        const char* says;
    };
    for (const Case c :
         {Case{"lost", false, "时间到了，魔兽离开了战场"}, Case{"won", true, "魔兽已被击败！"}}) {
        SCOPED_TRACE(c.label);
        MonsterFixture game;
        game.summonWithAttack(2, 50);
        openPanel(game);
        Object& state = game.field->monsterSide().fightStateLabel.object();
        EXPECT_FALSE(state.active());
        EXPECT_TRUE(game.field->monsterSide().fightDetails.active());
        EXPECT_TRUE(game.field->armySide().callFarmerButton.interactable());
        // The help is opened here and left open, so that the summon further down has something to
        // close.
        ASSERT_TRUE(game.field->armySide().helpButton.press());
        // A win needs a blow: 10 health against an attack of 50, and slightly over three seconds
        // for it to fall. A loss needs only the clock at the limit and one shown frame.
        if (c.won) {
            game.field->monsterSide().healthBar.setCurrent(10);
            game.seconds(3.1);
        } else {
            game.setClock(MonsterFixture::kMorning.addSeconds(600));
            game.frames(1);
        }
        ASSERT_FALSE(game.field->fighting());
        game.frames(1);
        EXPECT_TRUE(state.activeInHierarchy());
        EXPECT_EQ(game.field->monsterSide().fightStateLabel.text(), c.says);
        EXPECT_EQ(game.field->monsterSide().fightDetails.active(), c.won)
            << "a beaten monster's bar is at 0";
        EXPECT_FALSE(game.field->monsterSide().fightTimer.active());
        // The help button is not in this list, because it works without a fight too:
        // TheHelpButtonTogglesTheHelpText presses it with no monster summoned.
        for (Button* button :
             {&game.field->armySide().callFarmerButton, &game.field->armySide().normalUpgradeButton,
              &game.field->armySide().perfectUpgradeButton}) {
            EXPECT_FALSE(button->interactable()) << button->object().name();
        }

        // Lets the last popups and, after a win, the clearing run out while the panel still shows;
        // once it is hidden, the popups' countdowns stand still.
        game.seconds(4);
        game.field->object().setActive(false);
        game.field->callMonster(MonsterFixture::greatMonster(2));
        game.frames(1);
        EXPECT_TRUE(game.panelShown());
        EXPECT_FALSE(game.field->helpPanel().active()) << "the fight, not the help";
        EXPECT_TRUE(game.popups().empty()) << "nothing left from the last fight";
        EXPECT_FALSE(state.active());
        EXPECT_TRUE(game.field->monsterSide().fightDetails.active());
        EXPECT_TRUE(game.field->monsterSide().fightTimer.active());
        EXPECT_TRUE(game.field->armySide().callFarmerButton.interactable());
    }
}

// Summoned while the time service answered ten years ahead: back on the true time the
// fight has its ten minutes from the return, then is lost once.
TEST(BattlefieldFight, AFightSummonedOnAClockFarAheadGetsItsMinutesFromTheReturn) {
    MonsterFixture game;
    const DateTime back = MonsterFixture::kMorning;
    game.summonWithAttack(2, 5);
    game.setClock(back.addHours(24 * 3650));
    game.field->setStartTime(game.clock->time);  // as a summon on that clock stores it
    game.frames(1);
    // The stored start now lies ten years in the future. Taken as it stands it would keep the
    // fight going for all that time; instead the first frame on the true clock starts the ten
    // minutes afresh, so the label reads 0:10:0 and the loss comes at back + 600 seconds.
    game.setClock(back);
    game.frames(1);
    EXPECT_EQ(game.field->monsterSide().timesLabel.text(), "0:10:0");
    EXPECT_TRUE(game.field->fighting());
    game.setClock(back.addSeconds(600));
    game.frames(1);
    EXPECT_FALSE(game.field->fighting());
    const std::vector<std::string> popups = game.popups();
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "魔兽任务失败"), 1);
}

TEST(BattlefieldFight, ALostFightsTaskDoesNotStrikeTheNextMonster) {
    MonsterFixture game;
    game.summonWithAttack(2, 5);
    // Half of the first fight's three seconds. Its next blow would be due about 90 frames later,
    // inside the 120 frames run below, while the new fight's first blow is due only at frame 180
    // of its own.
    game.frames(90);
    game.setClock(MonsterFixture::kMorning.addSeconds(700));
    game.frames(1);
    ASSERT_FALSE(game.field->fighting());
    game.setClock(MonsterFixture::kMorning.addSeconds(701));
    game.field->callMonster(MonsterFixture::greatMonster(4));
    // A summon leaves the army empty and the attack at 0. Without this strength a stray blow would
    // take nothing and the test could not notice it.
    game.field->setFarmer(5);
    game.field->setAttack(5);
    game.frames(120);
    EXPECT_EQ(game.health(), 1000000) << "the old task would have struck by now";
    game.frames(60);
    EXPECT_EQ(game.health(), 1000000 - 5);
}

TEST(BattlefieldFight, ARestartContinuesTheFightWithItsHealthAndStartTime) {
    StoreFile file("battlefield-restart");
    {
        // The inner scope destroys the first game, so the second one knows only what the file
        // holds.
        MonsterFixture game(file.open());
        game.summonWithAttack(5, 9);
        game.seconds(6);
        ASSERT_EQ(game.health(), 1000000 - 18);
    }
    MonsterFixture game(file.open());
    EXPECT_FALSE(game.panelShown()) << "until the clock answers, the fight may be over";
    EXPECT_TRUE(game.field->fighting());
    EXPECT_EQ(game.field->monsterName(), "玄武");
    EXPECT_EQ(game.field->farmer(), 9);
    EXPECT_EQ(game.health(), 1000000 - 18);
    // The 120 seconds count against the limit and leave 8 minutes, but no blows are made up for
    // them: after three more seconds of play the health is down by just one more blow, 27 in all.
    game.setClock(MonsterFixture::kMorning.addSeconds(120));
    game.frames(1);
    EXPECT_TRUE(game.panelShown());
    EXPECT_EQ(game.field->monsterSide().timesLabel.text(), "0:8:0");
    game.seconds(3);
    EXPECT_EQ(game.health(), 1000000 - 27);
}

TEST(BattlefieldFight, AVictoryIsPaidOnceAcrossARestartBetweenItsPopups) {
    StoreFile file("battlefield-victory");
    std::int32_t fame = 0;
    std::int32_t level = 0;
    {
        MonsterFixture game(file.open());
        game.summonWithAttack(1, 50);
        game.field->monsterSide().healthBar.setCurrent(40);
        fame = game.record->fame();
        level = game.record->level();
        // This stops one frame after the deciding blow, before the experience popup is due. Both
        // rewards must be saved by then, or a game closed at this point would lose the experience.
        game.frames(181);
        ASSERT_EQ(game.record->fame(), fame + 10);
    }
    MonsterFixture game(file.open());
    EXPECT_EQ(game.record->fame(), fame + 10);
    EXPECT_GT(game.record->level(), level) << "the experience came with the victory";
    EXPECT_FALSE(game.field->fighting());
    EXPECT_FALSE(game.panelShown());
    game.seconds(5);
    EXPECT_EQ(game.record->fame(), fame + 10);
}

TEST(BattlefieldRestore, AnUnknownMonsterNameIsClearedWithOneLogLine) {
    auto store = Store::inMemory();
    // The name is not one of the monsters, while the health keys, built from kBloodKey plus a
    // suffix, describe a fight half done. The name alone must be enough to turn the fight down.
    store->setString(Battlefield::kMonsterNameKey, "不存在的魔兽");
    store->setInt(std::string(Battlefield::kBloodKey) + "total", 100);
    store->setInt(std::string(Battlefield::kBloodKey) + "current", 50);
    MonsterFixture game(std::move(store));
    EXPECT_FALSE(game.field->fighting());
    EXPECT_EQ(game.field->monsterName(), "");
    EXPECT_EQ(game.store().getString(Battlefield::kMonsterNameKey), "");
    EXPECT_FALSE(game.panelShown());
    EXPECT_EQ(std::count_if(game.logLines.begin(), game.logLines.end(),
                            [](const std::string& line) {
                                return line.find("不存在的魔兽") != std::string::npos;
                            }),
              1);
}

TEST(BattlefieldRestore, HealthAboveItsTotalIsBroughtToTheTotal) {
    auto store = Store::inMemory();
    store->setString(Battlefield::kMonsterNameKey, "异魔");
    store->setInt(std::string(Battlefield::kBloodKey) + "total", 1000);
    // Five times the total. The value is cut to 1000 both in the bar and in the store, so the save
    // agrees with what is shown.
    store->setInt(std::string(Battlefield::kBloodKey) + "current", 5000);
    MonsterFixture game(std::move(store));
    EXPECT_TRUE(game.field->fighting());
    EXPECT_EQ(game.health(), 1000);
    EXPECT_EQ(game.store().getInt(std::string(Battlefield::kBloodKey) + "current"), 1000);
    EXPECT_EQ(
        std::count_if(
            game.logLines.begin(), game.logLines.end(),
            [](const std::string& line) {
                return line.find("bloodProessBarcurrent held 5000, outside 0..1000; set to 1000") !=
                       std::string::npos;
            }),
        1);
}

TEST(BattlefieldMenu, TheEntryOpensTheFieldOnlyWithAMonsterOnIt) {
    MonsterFixture game;
    game.menu->openBattlefield();
    EXPECT_FALSE(game.panelShown());
    EXPECT_EQ(game.floating(), std::vector<std::string>{"需要有召唤魔兽后才能进入！"});

    game.summonWithAttack(1, 1);
    // The summon has already shown the panel, so it is hidden first; otherwise the menu entry
    // would have nothing to prove.
    game.field->object().setActive(false);
    game.menu->openBattlefield();
    EXPECT_TRUE(game.panelShown());
}

TEST(BattlefieldMenu, TheShareFlagDefaultsToOnAndIsStored) {
    MonsterFixture game;
    EXPECT_TRUE(game.menu->canShare());
    game.menu->setCanShare(false);
    EXPECT_FALSE(game.menu->canShare());
    // The fallback of 7 tells a stored 0 from a missing key, which would come back as 7.
    EXPECT_EQ(game.store().getInt(BattlefieldMenu::kShareKey, 7), 0);
}

TEST(BattlefieldHelp, TheHelpButtonTogglesTheHelpText) {
    MonsterFixture game;
    openPanel(game);
    EXPECT_FALSE(game.field->helpPanel().active());
    ASSERT_TRUE(game.field->armySide().helpButton.press());
    EXPECT_TRUE(game.field->helpPanel().active());
    ASSERT_TRUE(game.field->armySide().helpButton.press());
    EXPECT_FALSE(game.field->helpPanel().active());
}

TEST(BattlefieldRestore, AFightWhoseTimeRanOutWhileClosedIsLostOnceTheClockIsBack) {
    StoreFile file("battlefield-expired");
    {
        MonsterFixture game(file.open());
        game.summonWithAttack(7, 3);
        game.frames(1);
    }
    MonsterFixture game(file.open());
    EXPECT_TRUE(game.field->fighting()) << "no network time yet: nothing is decided";
    // Eleven minutes against a limit of ten. In a running game a loss waits until the panel shows;
    // a restored fight is settled with the panel closed, and its message floats because a popup
    // would wait unseen.
    game.setClock(MonsterFixture::kMorning.addSeconds(11 * 60));
    game.frames(1);
    EXPECT_FALSE(game.field->fighting());
    EXPECT_EQ(game.store().getString(Battlefield::kMonsterNameKey), "");
    EXPECT_FALSE(game.store().hasKey(Battlefield::kStartTimeKey));
    EXPECT_FALSE(game.panelShown()) << "nothing to fight: the board stays the player's";
    EXPECT_EQ(game.floating(), std::vector<std::string>{"魔兽任务失败"});
    EXPECT_TRUE(game.popups().empty()) << "no popup left waiting on the closed panel";
    game.frames(60);
    EXPECT_FALSE(game.panelShown());
}

// A fight restored at start opens its panel at the clock's first answer, unless the
// player pressed something before it (the board keeps the player's attention) or another
// panel is up.
TEST(BattlefieldRestore, AFightGoingOnOpensItsPanelUnlessThePlayerBeganFirst) {
    StoreFile file("battlefield-at-start");
    {
        MonsterFixture game(file.open());
        game.summonWithAttack(7, 3);
        game.frames(1);
    }
    struct Case {
        const char* name;
        // Runs before the clock is set, in the gap where the game is up but cannot yet tell
        // whether the fight is over.
        std::function<void(MonsterFixture&)> before;
        bool opens;
    };
    const Case cases[] = {
        {"nothing pressed", [](MonsterFixture&) {}, true},
        {"a key", [](MonsterFixture& game) { game.key(Key::Digit1); }, false},
        {"a panel already open",
         [](MonsterFixture& game) { game.root().find("talents_panel")->setActive(true); }, false},
        {"a button, its panel closed again",
         [](MonsterFixture& game) {
             // Pressed and then closed again, so no other panel is up when the clock answers and
             // only the press itself can hold the battlefield back.
             game.root().find("talent_but")->getComponent<Button>()->press();
             game.root().find("talents_panel")->setActive(false);
         },
         false},
    };
    for (const Case& c : cases) {
        MonsterFixture game(file.open());
        c.before(game);
        game.frames(1);
        // The clock's first answer, and the moment that decides about the panel. 60 seconds of the
        // ten minutes are gone, so the fight is still on in each case.
        game.setClock(MonsterFixture::kMorning.addSeconds(60));
        game.frames(1);
        EXPECT_EQ(game.panelShown(), c.opens) << c.name;
        EXPECT_TRUE(game.field->fighting()) << c.name;
        // Removes what stood in the way in the third case. The five seconds after it show that an
        // opening passed over is not made up later.
        game.root().find("talents_panel")->setActive(false);
        game.frames(60 * 5);
        EXPECT_EQ(game.panelShown(), c.opens) << c.name << ": opened once, at start only";
    }
}

// Opened by itself, the panel gives a key it does not use to the board; opened by the
// player, or once a button in it is pressed, it keeps its keys as every panel does.
TEST(BattlefieldRestore, TheFirstKeyAfterTheFieldOpenedByItselfReachesTheBoard) {
    StoreFile file("battlefield-first-key");
    {
        MonsterFixture game(file.open());
        game.summonWithAttack(7, 3);
        game.frames(1);
    }
    struct Case {
        const char* name;
        std::function<void(MonsterFixture&)> then;
        // When the key reaches the board, the panel closes and Space spends one energy there; when
        // the panel keeps the key, it stays open and the energy is unchanged.
        bool reachesBoard;
    };
    const Case cases[] = {
        {"opened by itself", [](MonsterFixture&) {}, true},
        {"a button in it pressed",
         [](MonsterFixture& game) { game.field->armySide().helpButton.press(); }, false},
        {"reopened by the player",
         [](MonsterFixture& game) {
             game.field->object().setActive(false);
             // The same panel and the same fight, but shown through the menu, which makes it the
             // player's own choice.
             game.menu->openBattlefield();
         },
         false},
    };
    for (const Case& c : cases) {
        MonsterFixture game(file.open());
        game.setClock(MonsterFixture::kMorning.addSeconds(60));
        game.frames(1);
        ASSERT_TRUE(game.panelShown()) << c.name;
        game.frames(1);  // the panel binds its buttons on its first shown frame
        c.then(game);
        game.frames(1);
        // Read after the case's action and right before the key, so a difference can come only
        // from the key.
        const std::int32_t energy = game.record->energy();
        game.key(Key::Space);
        game.frames(1);
        EXPECT_EQ(game.panelShown(), !c.reachesBoard) << c.name;
        EXPECT_EQ(game.record->energy(), c.reachesBoard ? energy - 1 : energy) << c.name;
    }
}

// The fight's start as the save holds it: unreadable or missing, it read as the device's
// "now" in every frame, so the fight never ended (or ended at once on a device clock that
// differs from the network's). It gets its ten minutes from now, with one line. A start
// less than a day ahead is waited for.
TEST(BattlefieldRestore, AnUnreadableOrMissingFightStartGivesTenMinutesFromNow) {
    const std::string kLine =
        "Battlefield: BATTLEFIELDPLANEDATASTARTTIME is not a readable time; the "
        "fight's ten minutes start from now";
    struct Case {
        const char* name;
        // No value means that the key is deleted, while an empty string stays in the store as one;
        // both must end the same way.
        std::optional<std::string> stored;
        const char* shown;
        bool lostAfterTenMinutes;
        int lines;
    };
    const DateTime now = MonsterFixture::kMorning.withKind(DateTimeKind::Unspecified);
    // A start one hour ahead is readable and kept: the hour plus the ten minutes shows as 1:10:0,
    // and 600 seconds later an hour is still left. The other three start over from now and are
    // lost at 600 seconds.
    const Case cases[] = {
        {"ahead an hour", std::to_string(now.addHours(1).ticks()), "1:10:0", false, 0},
        {"unreadable", "garbage", "0:10:0", true, 1},
        {"empty", "", "0:10:0", true, 1},
        {"missing", std::nullopt, "0:10:0", true, 1},
    };
    for (const Case& c : cases) {
        MonsterFixture game;
        game.summonWithAttack(2, 5);
        // The start is changed in the store behind the back of a running fight. The label follows
        // it, so the field must go by the stored value and not by one it keeps from the summon.
        if (c.stored) {
            game.store().setString(Battlefield::kStartTimeKey, *c.stored);
        } else {
            game.store().deleteKey(Battlefield::kStartTimeKey);
        }
        game.frames(2);
        EXPECT_EQ(game.field->monsterSide().timesLabel.text(), c.shown) << c.name;
        EXPECT_TRUE(game.field->fighting()) << c.name;
        game.setClock(now.addSeconds(600));
        game.frames(1);
        EXPECT_EQ(game.field->fighting(), !c.lostAfterTenMinutes) << c.name;
        // Three frames have run by now and the line still comes once, so the first frame must have
        // put a readable start in place of the bad one.
        EXPECT_EQ(std::count(game.logLines.begin(), game.logLines.end(), kLine), c.lines) << c.name;
    }
}

// 300,000,000 farmers cost 3,000,000,000 materials: past 32 bits the price came out negative
// and the armament paid materials out.
TEST(BattlefieldRestore, TroopsPastTheirRangeAreBroughtIntoItAndTheArmamentCostsWhatItShows) {
    auto store = Store::inMemory();
    store->setInt(Battlefield::kFarmerKey, 300'000'000);
    store->setInt(Battlefield::kSoldierKey, 300'000'000);
    store->setInt(Battlefield::kWarLeaderKey, -2);
    MonsterFixture game(std::move(store));
    openPanel(game);
    EXPECT_EQ(game.field->farmer(), 50'000'000);
    EXPECT_EQ(game.store().getInt(Battlefield::kSoldierKey), 50'000'000);
    EXPECT_EQ(game.field->warLeader(), 0);
    // (50,000,000 + 50,000,000) * 10. With the militia full as well the price would be
    // 1,500,000,000, still below the 2,147,483,647 that a signed 32-bit value holds.
    EXPECT_EQ(game.field->normalUpgradeCost(), 1'000'000'000);
    // One line for each count out of range, with the value it held before it was corrected.
    for (const std::string key :
         {"FARMER held 300000000", "SOLDIER held 300000000", "WARLEADER held -2"}) {
        EXPECT_EQ(std::count_if(
                      game.logLines.begin(), game.logLines.end(),
                      [&](const std::string& line) { return line.find(key) != std::string::npos; }),
                  1)
            << key;
    }
    game.record->setCommonMaterials(1000);
    game.field->upgradeNormally();
    EXPECT_EQ(game.record->commonMaterials(), 1000) << "refused: the price is a billion";
}
