/*
 * Drives the developer's battle setters on the game screen that MonsterFixture builds. Each test
 * summons a monster, calls one setter and then reads the field, the store or the hero's record.
 * The clock and the frames are moved by hand, so the time left in a battle is exact to the second.
 */
#include <gtest/gtest.h>

#include "monsters/MonsterFixture.h"
#include "testpanel/TestScript.h"

namespace {

// The developer's battlefield setters on the whole game screen's battlefield.
class TestScriptBattlefield : public ::testing::Test {
protected:
    void SetUp() override {
        script = &game.root().addChild("developer").addComponent<TestScript>();
        script->heroRecord = game.record;
        script->warcraftCardData = game.cards;
    }

    MonsterFixture game;
    TestScript* script = nullptr;
};

TEST_F(TestScriptBattlefield, TheStartSetterLeavesFiveSecondsOfTheTenMinutes) {
    game.summonWithAttack(2, 5);
    game.setClock(MonsterFixture::kMorning.addSeconds(30));
    script->setWarStartime();
    // Ten minutes are 600 s, so a start 595 s before the current clock leaves 5 s, which are used
    // up at second 35.
    EXPECT_EQ(game.field->starttime(), MonsterFixture::kMorning.addSeconds(30 - 595));
    game.frames(1);
    EXPECT_TRUE(game.field->isBattleing()) << "five seconds are left, not none";
    EXPECT_EQ(game.field->times_txt->text(), "0:0:5");
    game.setClock(MonsterFixture::kMorning.addSeconds(35));
    game.frames(1);
    EXPECT_FALSE(game.field->isBattleing());
}

TEST_F(TestScriptBattlefield, TimeSettersWaitForNetworkTime) {
    // The clock is not set here, so the setter must leave the stored start untouched.
    game.field->callMonsty(MonsterFixture::greatMonster(2));
    const std::string stored =
        game.store().getString(BattlefieldPlaneData::kStartTimeKey, "<none>");
    script->setWarStartime();
    EXPECT_EQ(game.store().getString(BattlefieldPlaneData::kStartTimeKey, "<none>"), stored);
}

TEST_F(TestScriptBattlefield, TheWinSetterLeavesTheMonsterOneBlowFromDefeat) {
    game.summonWithAttack(2, 100);
    // Health becomes equal to the attack of 100, so the next blow takes it to 0.
    script->setWarWin();
    EXPECT_EQ(game.health(), 100);
    const int fame = game.record->fame();
    game.seconds(3.5);
    EXPECT_EQ(game.health(), 0);
    EXPECT_GT(game.record->fame(), fame) << "the victory is paid";
}

}  // namespace
