/*
 * Exercises the developer panel's actions one at a time on a small scene put together in SetUp.
 * Calls go straight to the script, and results are read from the hero record, cards, store, dice,
 * mission slots, labels, floating messages or collected log lines. Actions that depend on network
 * time need setClockReady first, and effects that appear over time need harness frames before they
 * are checked. The pattern tests share one Chinese text, which makes character positions differ
 * from byte positions.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devpanel/DeveloperActions.h"
#include "engine/services/SimulatedAdsService.h"
#include "events/EventFixture.h"
#include "hero/FloatingMessages.h"
#include "monsters/MonsterCards.h"
#include "rewards/AdConfig.h"
#include "rewards/AdsSdkBridge.h"
#include "rewards/RewardedVideo.h"
#include "shell/ServiceWords.h"

namespace {

constexpr const char* kText = "第12天，勇者击败了3只史莱姆，获得金币150。";

// The developer panel's script on the event engine's fixture, with card counts, the
// video pieces on a simulated service, a test text and the log collected.
class DeveloperActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object& root = game.harness.root();
        Object& messages = root.addChild("msg_parent");
        // Messages are created under msg_parent, which is where lastMessage looks for them.
        FloatingMessages::configure(FloatingMessages::standardPrefab(), &messages);
        cards = &root.addChild("cards").addComponent<MonsterCards>(game.store());
        adConfig = &root.addChild("ADSDATA").addComponent<AdConfig>(
            AdsSettings{"app", "video", "", "device", false});
        bridge = &root.addChild("bridge").addComponent<AdsSdkBridge>(service, *adConfig);
        rewardedVideo =
            &root.addChild("ADSManage").addComponent<RewardedVideo>(game.store(), game.deviceClock);
        // The video gets its ads bridge before the first frame runs.
        rewardedVideo->ads = bridge;
        Object& panel = root.addChild("test_panel");
        videoState = &panel.addChild("test_ads_state").addComponent<Label>();
        testText = &panel.addChild("test_text").addComponent<Label>(kText);
        Label& log = panel.addChild("test_log").addComponent<Label>();
        // The nullptr stands in the place of the death link, so this fixture cannot be used for
        // the death setter; the full screen tests cover that one.
        script = &panel.addComponent<DeveloperActions>(
            DeveloperActions::Links{*game.record, *game.control, *cards, *rewardedVideo, nullptr,
                                    game.deviceClock},
            DeveloperActions::Labels{*videoState, *testText, log});
        game.harness.frame();
        game.captureLog();
    }

    // Gives the text of the last child under msg_parent, or an empty string when no message is
    // there, so a failed expectation prints instead of crashing.
    std::string lastMessage() {
        const Object* place = game.harness.root().find("msg_parent");
        return place->children().empty()
                   ? ""
                   : place->children().back()->getComponent<FloatingMessages>()->text->text();
    }

    EventFixture game;
    // The service is initialised from game's screens, so game has to be declared above it.
    SimulatedAdsService service{
        game.harness.screens(), {0.5, 0, 5, {960, 640}, 0, ServiceWords::ads()}, 1};
    MonsterCards* cards = nullptr;
    AdConfig* adConfig = nullptr;
    AdsSdkBridge* bridge = nullptr;
    RewardedVideo* rewardedVideo = nullptr;
    Label* videoState = nullptr;
    Label* testText = nullptr;
    DeveloperActions* script = nullptr;
};

TEST_F(DeveloperActionsTest, SetEnergyFillsAtFiftyAndEmptiesAbove) {
    struct Case {
        int energy;
        int expected;
    };
    // 50 and 51 pin the boundary: up to 50 fills to 100, and from 51 on the energy drops to 0.
    for (const Case c : {Case{50, 100}, Case{51, 0}, Case{0, 100}, Case{100, 0}}) {
        game.record->setEnergy(c.energy);
        script->setEnergy();
        EXPECT_EQ(game.record->energy(), c.expected) << c.energy;
    }
}

TEST_F(DeveloperActionsTest, AddMoneyAndEveryCardToThirty) {
    game.record->setMoney(5);
    script->addMoney(1000);
    EXPECT_EQ(game.record->money(), 1005);
    script->giveAllCards();
    for (int index = 0; index < MonsterCards::kCardCount; ++index) {
        EXPECT_EQ(cards->cardOf(index), 30) << index;
        // The default of -1 makes a missing key fail, so the cards must reach the store as well as
        // memory.
        EXPECT_EQ(game.store().getInt("WarcraftCardData" + std::to_string(index), -1), 30);
    }
}

TEST_F(DeveloperActionsTest, AddMoneyOnAFullPurseStopsAtTheLargestValue) {
    // Only 47 short of the largest 32-bit int, so adding 100000 would overflow if it were not
    // capped.
    game.record->setMoney(2147483600);
    script->addMoney(100000);
    EXPECT_EQ(game.record->money(), 2147483647);
}

TEST_F(DeveloperActionsTest, AddSkillTellsWhatWasLearned) {
    script->addSkill();
    game.harness.frame();
    // rfind with position 0 tests for a prefix. The skill's name after it is left open.
    EXPECT_EQ(lastMessage().rfind("增加技能:", 0), 0u) << lastMessage();
}

TEST_F(DeveloperActionsTest, MoveOfTwelveWalksTwelveSquaresShowingSix) {
    game.setClockReady();
    const int before = game.hero->currentSquare()->index();
    script->moveOfSteps(12);
    EXPECT_FALSE(game.diceInteractable());
    // A walk takes many frames, so 480 are run before the final square is read.
    game.harness.frames(60 * 8);
    EXPECT_EQ(game.dice->face(), 6);
    // Squares are numbered 1 to 38 in a ring, hence the shift by one around the modulo. From
    // square 30, (30 + 12 - 1) % 38 + 1 gives 4.
    EXPECT_EQ(game.hero->currentSquare()->index(), (before + 12 - 1) % 38 + 1);
}

TEST_F(DeveloperActionsTest, AForcedRollWaitsForTheDice) {
    game.dice->hold();  // a walk or an event is on
    const int energy = game.record->energy();
    script->moveOfSteps(3);
    game.harness.frame();
    // Unchanged energy is the sign that the refused roll did not go through; the message tells the
    // developer why.
    EXPECT_EQ(game.record->energy(), energy) << "no second roll";
    EXPECT_EQ(lastMessage(), "骰子正忙，等事件结束再试");
}

TEST_F(DeveloperActionsTest, SpeedupTwiceIsBackToOne) {
    GameTime& time = game.harness.time();
    script->speedup();
    EXPECT_EQ(time.timeScale, 5.0);
    script->speedup();
    EXPECT_EQ(time.timeScale, 1.0);
    // A scale that is neither 1 nor 5 shows that the toggle compares with 1 instead of remembering
    // its last state.
    time.timeScale = 0.5;
    script->speedup();
    EXPECT_EQ(time.timeScale, 1.0) << "anything but 1 goes back to 1";
}

TEST_F(DeveloperActionsTest, AddMissionFillsTheFirstHiddenSlotAndNothingWhenAllAreUsed) {
    std::vector<Object*> slots = game.addMissionSlots(3);
    script->addMission();
    EXPECT_FALSE(slots[0]->active()) << "not before network time";
    game.setClockReady();
    // Slot 0 is shown by hand, so the next call has to skip it and take slot 1.
    slots[0]->setActive(true);
    script->addMission();
    EXPECT_TRUE(slots[1]->active());
    EXPECT_FALSE(slots[2]->active());
    script->addMission();
    // The call before this one took slot 2, so this one finds no hidden slot and must simply do
    // nothing.
    script->addMission();
    EXPECT_TRUE(slots[2]->active());
}

TEST_F(DeveloperActionsTest, TheStatusLineFollowsTheVideo) {
    script->object().setActive(true);
    game.harness.frame();
    // The label has three states: null before a video is requested, False while it loads and True
    // once it is ready.
    EXPECT_EQ(videoState->text(), "null");
    script->loadVideo();
    game.harness.frame();
    EXPECT_EQ(videoState->text(), "False");
    EXPECT_EQ(lastMessage(), "下载广告");
    game.harness.frames(40);
    EXPECT_EQ(videoState->text(), "True");
}

TEST_F(DeveloperActionsTest, AdsRewardRestartsTheCooldownWithoutAVideo) {
    game.setClockReady();
    int completed = 0;
    rewardedVideo->onVideoComplete.add([&] { ++completed; });
    script->payVideoReward();
    EXPECT_EQ(completed, 1);
    // Paying the reward raises the completion event once and starts the cooldown at the current
    // game time, though no video was loaded.
    EXPECT_EQ(rewardedVideo->cooldownStart(), game.clock->time);
}

TEST_F(DeveloperActionsTest, MatchLogsTheGroupsWithTheirPositions) {
    script->setPattern("(\\d+)天.*?(\\d+)只");
    script->tryMatch();
    // Positions count characters, not UTF-8 bytes: 12 follows one character and is at 1, and 3 is
    // at 10, where bytes would give 3 and 26. The group count of 3 includes the whole match as
    // group 0.
    EXPECT_EQ(game.logLines, (std::vector<std::string>{
                                 "m.Value:12天，勇者击败了3只",
                                 "m.Groups.Count:3",
                                 "Groups[0].Value:12天，勇者击败了3只，IndexOf:1",
                                 "Groups[1].Value:12，IndexOf:1",
                                 "Groups[2].Value:3，IndexOf:10",
                             }));
}

TEST_F(DeveloperActionsTest, ReplaceStartsAtItsPosition) {
    struct Case {
        const char* pattern;
        int searchFrom;
        std::string expected;
    };
    // Only the first match at or after the start is replaced. From 0 that is 12; from 5 it is the
    // 3 at position 10, and 150 stays. The text has 24 characters, so 40 lies past its end and the
    // text is logged unchanged.
    const Case cases[] = {
        {"\\d+", 0, "第{YSJ}天，勇者击败了3只史莱姆，获得金币150。"},
        {"\\d+", 5, "第12天，勇者击败了{YSJ}只史莱姆，获得金币150。"},
        {"\\d+", 40, kText},
        // A pattern that matches the empty text replaces once and ends.
        {"x*", 0, std::string("{YSJ}") + kText},
    };
    for (const Case& c : cases) {
        game.logLines.clear();
        script->setPattern(c.pattern);
        script->setSearchFrom(c.searchFrom);
        script->testReplace();
        EXPECT_EQ(game.logLines, std::vector<std::string>{c.expected}) << c.pattern;
    }
    EXPECT_EQ(testText->text(), kText) << "the test text is left as it is";
}

TEST_F(DeveloperActionsTest, ABadPatternWritesOneLineEachTimeAndChangesNothing) {
    script->setPattern("(\\d+");
    // The second round shows that a bad pattern is reported again on a later call, not just the
    // first time.
    for (int i = 0; i < 2; ++i) {
        game.logLines.clear();
        script->tryMatch();
        EXPECT_EQ(game.logLines, std::vector<std::string>{
                                     "DeveloperActions: the pattern does not compile: (\\d+"});
        game.logLines.clear();
        script->testReplace();
        EXPECT_EQ(game.logLines.size(), 1u);
    }
    EXPECT_EQ(testText->text(), kText);
}

TEST_F(DeveloperActionsTest, AnEmptyMatchIsReportedOnce) {
    // x* matches the empty text at position 0, which still counts as a match with one group. The
    // search must end there and not repeat at the same place.
    script->setPattern("x*");
    script->tryMatch();
    EXPECT_EQ(game.logLines, (std::vector<std::string>{"m.Value:", "m.Groups.Count:1",
                                                       "Groups[0].Value:，IndexOf:0"}));
}

TEST_F(DeveloperActionsTest, ToggleShowsAndHidesThePanel) {
    // The panel starts out active, so the first toggle hides it. The script sits on that same
    // object and can still be called to show it again.
    script->togglePanel();
    EXPECT_FALSE(script->object().active());
    script->togglePanel();
    EXPECT_TRUE(script->object().active());
}

}  // namespace
