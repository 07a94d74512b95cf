/*
 * Checks the battlefield shortcuts by rewriting a battle's state and then letting frames or
 * seconds run, so the normal battle code brings the result. The clock is set by hand, which makes
 * the remaining time exact.
 */
#include <gtest/gtest.h>

#include "devpanel/DeveloperActions.h"
#include "devpanel/DeveloperOnScreen.h"
#include "monsters/MonsterFixture.h"

namespace {

// The developer's battlefield setters on the whole game screen's battlefield.
class DeveloperActionsBattlefield : public ::testing::Test {
protected:
    MonsterFixture game;
    ManualDeviceClock device{MonsterFixture::kMorning, 0};
    DeveloperOnScreen developer{game.root(), game.store(), device};
    DeveloperActions* script = &developer.script;
};

TEST_F(DeveloperActionsBattlefield, TheStartSetterLeavesFiveSecondsOfTheTenMinutes) {
    game.summonWithAttack(2, 5);
    game.setClock(MonsterFixture::kMorning.addSeconds(30));
    script->setWarStartTime();
    // 595 is the 600 seconds of a battle less 5. The start lands at morning - 565, so at morning +
    // 35 exactly 600 seconds have passed and the fight ends.
    EXPECT_EQ(game.field->startTime(), MonsterFixture::kMorning.addSeconds(30 - 595));
    game.frames(1);
    EXPECT_TRUE(game.field->fighting()) << "five seconds are left, not none";
    EXPECT_EQ(game.field->monsterSide().timesLabel.text(), "0:0:5");
    game.setClock(MonsterFixture::kMorning.addSeconds(35));
    game.frames(1);
    EXPECT_FALSE(game.field->fighting());
}

TEST_F(DeveloperActionsBattlefield, TimeSettersWaitForNetworkTime) {
    game.field->callMonster(MonsterFixture::greatMonster(2));
    // The clock has not been set in this test, so the setter must leave the stored start time
    // exactly as it was.
    const std::string stored = game.store().getString(Battlefield::kStartTimeKey, "<none>");
    script->setWarStartTime();
    EXPECT_EQ(game.store().getString(Battlefield::kStartTimeKey, "<none>"), stored);
}

TEST_F(DeveloperActionsBattlefield, TheWinSetterLeavesTheMonsterOneBlowFromDefeat) {
    game.summonWithAttack(2, 100);
    script->setWarWin();
    EXPECT_EQ(game.health(), 100);
    const int fame = game.record->fame();
    game.seconds(3.5);
    EXPECT_EQ(game.health(), 0);
    EXPECT_GT(game.record->fame(), fame) << "the victory is paid";
}

}  // namespace
