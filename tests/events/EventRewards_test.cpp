/*
 * Runs story texts with marks in braces through the event engine and checks both results: the
 * wording that replaces each mark, and the change left in the hero record, the store or the
 * mission slots. A test builds its own EventFixture, sets what the reward depends on (year, money,
 * fame, clock, slots), then calls pass. That setup has to come before pass, because the rewards
 * are worked out during the call. The expected sums follow the year, a thousand for a loss and
 * five hundred for a gain, and stop at zero or at the largest 32-bit value.
 */
#include "events/EventRewards.h"

#include <gtest/gtest.h>

#include <string>

#include "events/EventFixture.h"

namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// Runs the placeholder pass over a text of the test's own.
std::string pass(EventFixture& game, const std::string& text) {
    // The text goes in first, since grantRewards replaces the marks in whatever story text is set
    // at that moment.
    game.control->setStoryText(text);
    game.control->grantRewards();
    return game.text();
}

// Serves twice: as the set a drawn artifact must belong to, and as the complete stock to hand out
// when a draw should find nothing left.
const char* const kArtifacts[] = {"英雄号角", "魔戒", "北境护手", "战神贴纸", "死神披风"};

}  // namespace

TEST(EventRewardsArtifact, AnArtifactIsAddedAndNamed) {
    EventFixture game;
    // Ten fame is enough for an artifact; the next test shows that the fixture's starting fame is
    // not.
    game.record->setFame(10);
    const std::string text = pass(game, "得到神器{得到神器}");
    // The prefix is measured in bytes by the same std::string type that substr cuts, so the
    // multi-byte characters are not split.
    const std::string name = text.substr(std::string("得到神器").size());
    EXPECT_NE(std::find(std::begin(kArtifacts), std::end(kArtifacts), name), std::end(kArtifacts))
        << text;
    EXPECT_EQ(game.store().getString("OBJECTS0"), name);
}

TEST(EventRewardsArtifact, TooLittleFameIsSaidInTheText) {
    EventFixture game;
    EXPECT_EQ(pass(game, "得到神器{得到神器}"), "得到神器，可名望不够");
    EXPECT_EQ(game.store().getString("OBJECTS0"), "");
}

TEST(EventRewardsArtifact, NothingAddedReadsAsFailure) {
    EventFixture game;
    game.record->setFame(100);
    for (const char* name : kArtifacts) {
        // The returned name proves that each artifact was really added; otherwise the failure text
        // below could not be put down to a full stock.
        ASSERT_EQ(game.objects->addArtifact(name), name);
    }
    EXPECT_EQ(pass(game, "得到神器{得到神器}"), "得到神器失败");
}

TEST(EventRewardsSkill, ASkillIsLearnedAndNamed) {
    EventFixture game;
    EXPECT_EQ(pass(game, "获得新技能{增加技能}"), "获得新技能防御");
    // Only the start is compared, as the stored value may carry more than the skill's name.
    EXPECT_EQ(game.store().getString("TALENTS0").rfind("防御", 0), 0u);
}

TEST(EventRewardsSkill, NoFreeSlotReadsAsFailure) {
    EventFixture game;
    game.record->setFame(100);
    // Six skills fill the slots. The one a new hero draws, 防御, is not among them, so the failure
    // comes from the lack of room and not from a duplicate.
    for (const char* name : {"暴击", "躲闪", "精准", "反击", "破甲", "连杀"}) {
        ASSERT_EQ(game.talents->addSkill(name), name);
    }
    EXPECT_EQ(pass(game, "获得新技能{增加技能}"), "获得新技能失败");
}

// The text shows the full sum asked, while the purse gives only what it holds. Year 2 with 1500
// money shows 2000 and leaves 0; year 1 with 5000 shows 1000 and leaves 4000.
struct Loss {
    int year;
    int money;
    const char* shown;
    int left;
};

class EventRewardsMoneyLoss : public TestWithParam<Loss> {};

TEST_P(EventRewardsMoneyLoss, TheTextNamesTheWholeSumTheHeroLosesWhatHeHas) {
    EventFixture game;
    game.record->setYear(GetParam().year);
    game.record->setMoney(GetParam().money);
    EXPECT_EQ(pass(game, "少了-{需要金钱}"), std::string("少了-") + GetParam().shown);
    EXPECT_EQ(game.record->money(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Purses, EventRewardsMoneyLoss,
                         Values(Loss{2, 1500, "2000", 0}, Loss{1, 5000, "1000", 4000},
                                Loss{3, 3000, "3000", 0}, Loss{1, 0, "1000", 0},
                                // A thousand a year stops at the largest sum, never wraps.
                                Loss{INT32_MAX, 5000, "2147483647", 0}),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so a new case needs a year and money pair not used above.
                             return "Year" + std::to_string(info.param.year) + "Money" +
                                    std::to_string(info.param.money);
                         });

TEST(EventRewardsMoneyGain, TheGainIsHalfAThousandAYear) {
    EventFixture game;
    game.record->setYear(3);
    game.record->setMoney(20);
    // Both marks are replaced with 3 * 500 = 1500, but the sum is paid once: 20 + 1500 = 1520, not
    // 3020.
    EXPECT_EQ(pass(game, "获得金币+{获得金钱}，又是{获得金钱}"), "获得金币+1500，又是1500");
    EXPECT_EQ(game.record->money(), 1520);
}

TEST(EventRewardsFullStock, MoneyAndFameGainsStopAtTheLargestValue) {
    constexpr std::int32_t kTop = 2147483647;
    EventFixture game;
    game.record->setYear(3);
    // Only 47 below the top, so a gain of 1500 has to be cut. The text still names the full gain.
    game.record->setMoney(2147483600);
    game.record->setFame(kTop);
    EXPECT_EQ(pass(game, "获得金币+{获得金钱}，名声+{得到名声}"), "获得金币+1500，名声+1");
    EXPECT_EQ(game.record->money(), kTop);
    EXPECT_EQ(game.record->fame(), kTop);
}

TEST(EventRewardsMoneyGain, InTheLastYearTheGainStopsAtTheLargestSum) {
    EventFixture game;
    game.record->setYear(INT32_MAX);
    EXPECT_EQ(pass(game, "获得金币+{获得金钱}"), "获得金币+2147483647");
    EXPECT_EQ(game.record->money(), INT32_MAX);
}

TEST(EventRewardsMission, WithoutNetworkTimeThePlaceholderIsDropped) {
    EventFixture game;
    // The clock is never made ready here, so no slot is switched on and the words around the mark
    // close up.
    const auto slots = game.addMissionSlots(2);
    EXPECT_EQ(pass(game, "新任务！{增加任务}完"), "新任务！完");
    EXPECT_FALSE(slots[0]->active());
}

TEST(EventRewardsMission, TheFirstHiddenSlotGetsTheMission) {
    EventFixture game;
    game.setClockReady();
    const auto slots = game.addMissionSlots(3);
    slots[0]->setActive(true);
    EXPECT_EQ(pass(game, "新任务！{增加任务}"), "新任务！任务1");
    EXPECT_TRUE(slots[1]->active());
    EXPECT_FALSE(slots[2]->active());
}

TEST(EventRewardsMission, WithEverySlotTakenTheHeroIsTurnedAway) {
    EventFixture game;
    game.setClockReady();
    for (Object* slot : game.addMissionSlots(2)) {
        slot->setActive(true);
    }
    EXPECT_EQ(pass(game, "{增加任务}"), "呵呵，少侠任务在身，不便打扰");
}

TEST(EventRewardsOrder, TheLossIsTakenBeforeTheGainIsPaid) {
    EventFixture game;
    game.record->setMoney(0);
    // Taken first, the loss finds nothing to take; the other way round it would eat the gain.
    EXPECT_EQ(pass(game, "-{需要金钱}+{获得金钱}"), "-1000+500");
    EXPECT_EQ(game.record->money(), 500);
}

TEST(EventRewardsOrder, EveryRewardOfOneTextIsGrantedInOnePass) {
    EventFixture game;
    game.record->setFame(10);
    const std::string text = pass(game, "{得到神器}|{增加技能}|{获得金钱}");
    // The artifact is drawn at random, so its name is read back from the store; the skill and the
    // sum are fixed for a new hero.
    EXPECT_EQ(text, game.store().getString("OBJECTS0") + "|防御|500");
    EXPECT_EQ(game.record->money(), 500);
}
