/*
 * Runs the mission cards inside a whole game world, from drawing a mission to its reward or
 * penalty. A card keeps its mission as label texts and a start time under store keys with its
 * number, and the progress is part of the objective text, as in 4/20. Tests either call create or
 * write those keys with stored, then call play, which sets the clock, opens the panel and runs a
 * frame. Wins and landings advance the progress, and the timer decides in each frame whether the
 * button to complete or the one to give up is shown.
 */
#include "missions/MissionCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/text/Regex.h"
#include "support/GameWorld.h"
#include "support/StoreFile.h"
#include "tables/GameTables.h"

namespace {

// These texts serve both as the expected output of create and as saved input. The cards read the
// progress and the reward back out of them, so wording, spacing and tags have to match exactly.
constexpr const char* kElite = "击杀<color=#f00808>精英怪物 0/20个</color>";
constexpr const char* kBoss = "击杀<color=#f00808>BOSS 0/10个</color>";
constexpr const char* kFame1 = "<color=#0bc1d7>奖励 声望+1</color>";
constexpr const char* kFame2 = "<color=#0bc1d7>奖励 声望+2</color>";

// Cards count from 1. Card 1 is mission_slot_1, its labels and buttons begin with mission1_ and
// its store keys with Mission1.
MissionCard& slot(GameWorld& game, int number) {
    return *game.object("mission_slot_" + std::to_string(number)).getComponent<MissionCard>();
}

// A mission as a earlier run left it in the store, started `ago` seconds before now.
void stored(GameWorld& game, int number, const std::string& content, const std::string& reward,
            double ago, const std::string& title = "解决商人耶梦的烦恼") {
    // The field names below are those of the save, odd spellings included; a corrected one would
    // no longer be found by the card.
    const std::string key = "Mission" + std::to_string(number);
    game.store().setString(key + "title", title);
    game.store().setString(key + "proess", "剩余时间：0/1天");
    game.store().setString(key + "content", content);
    game.store().setString(key + "reward", reward);
    game.store().setInt(key + "TOTALTIME", MissionCard::newMissionSeconds());
    // The time left is the mission's length less ago: 86390 leaves 10 seconds of a day, and 86400
    // makes a mission that has just expired.
    NetworkClock::saveTime(key + "createTime", GameWorld::start().addSeconds(-ago));
}

// A ready clock and the missions panel open, so the cards' timers run.
void play(GameWorld& game) {
    // Setting the clock brings the saved missions back, so they must be in the store before this
    // call. The frame then runs the timers, which fill in the time and show the buttons.
    game.setClock(GameWorld::start());
    game.object("missions_panel").setActive(true);
    game.harness.frame();
}

// Draws missions until one of the wanted kind comes up; the draws are seeded.
MissionCard& createUntil(GameWorld& game, std::string_view objectiveWord) {
    MissionCard& mission = slot(game, 1);
    // The limit turns a kind that no longer comes up into an exception instead of an endless loop.
    for (int tries = 0; tries < 100; ++tries) {
        mission.create();
        if (game.text("mission1_content").find(objectiveWord) != std::string::npos) {
            return mission;
        }
        // Deleting the keys and hiding the card frees it for the next draw, since no button was
        // pressed to do so.
        mission.deleteKey();
        mission.object().setActive(false);
    }
    throw std::runtime_error("no such mission came up");
}

TEST(MissionCard, TheTitleDecidesTheKindAndTheArrivalGoesWhereTheTitleSays) {
    GameWorld game(Store::inMemory(), 7);
    game.setClock(GameWorld::start());
    // Level 3 fixes the arrival reward checked below at 5000 x (3 + 1) = 20000.
    game.record->setLevel(3);
    MissionCard& mission = slot(game, 1);
    std::map<std::string, int> kinds;
    std::set<std::string> clients;
    for (int i = 0; i < 60; ++i) {
        const std::string title = mission.create();
        const std::string content = game.text("mission1_content");
        const std::string reward = game.text("mission1_reward");
        EXPECT_EQ(title, game.text("mission1_title"));
        EXPECT_EQ(game.store().getString("Mission1title"), title);
        EXPECT_EQ(game.store().getString("Mission1content"), content);
        // No frame has run, so the label still holds the text it was created with. The timer
        // replaces it with hours, minutes and seconds.
        EXPECT_EQ(game.text("mission1_time"), "剩余时间：0/1天");
        EXPECT_EQ(mission.lengthSeconds(), 86400);
        if (title.ends_with("的烦恼")) {
            EXPECT_EQ(content, kElite);
            EXPECT_EQ(reward, kFame1);
            ++kinds["elite"];
        } else if (title.ends_with("的击杀委托") || title.ends_with("的复仇委托")) {
            EXPECT_EQ(content, kBoss);
            EXPECT_EQ(reward, kFame2);
            // Twelve bytes are the last four Chinese characters in UTF-8, so 击杀委托 and 复仇委托 count
            // as two kinds, although both ask for the same BOSS wins.
            ++kinds[title.substr(title.size() - 12)];
        } else {
            // The place is read from the title and then expected in the objective, so the two must
            // name the same one.
            const std::string place = Regex::group(title, "调查(.+)情况$", 1);
            ASSERT_FALSE(place.empty()) << title;
            EXPECT_EQ(content, "到达<color=#f00808>" + place + " 0/30次</color>");
            EXPECT_EQ(reward, "<color=#0bc1d7>奖励20000金币</color>");
            ++kinds["arrival"];
        }
        // Takes the shortest text between an optional opening word and 的 or 调查: 解决商人耶梦的烦恼 yields
        // 商人耶梦.
        clients.insert(Regex::group(title, "^(?:解决|帮助)?(.+?)(?:的|调查)", 1));
        mission.deleteKey();
        mission.object().setActive(false);
    }
    EXPECT_EQ(kinds.size(), 4u) << "every title comes up";
    EXPECT_GT(clients.size(), 10u);
}

TEST(MissionCard, ANewMissionStartsHiddenButtonsAndTheFullDay) {
    GameWorld game;
    play(game);
    EXPECT_FALSE(game.shown("mission_slot_1"));
    slot(game, 1).create();
    game.harness.frame();
    // A full day is shown as 24 hours and is not carried over into days.
    EXPECT_TRUE(game.shown("mission_slot_1"));
    // The network clock stands still between its answers.
    EXPECT_EQ(game.text("mission1_time"), "剩余时间：24:0:0");
    game.pass(1);
    EXPECT_EQ(game.text("mission1_time"), "剩余时间：23:59:59");
    // An unfinished mission that still has time left offers neither button.
    EXPECT_FALSE(game.shown("mission1_complete"));
    EXPECT_FALSE(game.shown("mission1_cancle"));
}

struct RewardCase {
    std::int32_t level;
    std::int32_t reward;
};

class MissionArrivalReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(MissionArrivalReward, IsFixedByTheLevelAtCreation) {
    GameWorld game;
    play(game);
    game.record->setLevel(GetParam().level);
    MissionCard& mission = createUntil(game, "到达");
    EXPECT_EQ(mission.num_reward(), GetParam().reward);
    // Three levels more would change the amount if it were worked out again, for example from
    // 40000 at level 7 to 5000 at level 10.
    game.record->setLevel(GetParam().level + 3);
    EXPECT_EQ(mission.num_reward(), GetParam().reward);

    for (int i = 0; i < 30; ++i) {
        // The place stands between the colour tag and the space before the progress, so the test
        // lands wherever this draw asks.
        mission.arriveAt(Regex::group(game.text("mission1_content"), ">(\\S+) ", 1));
    }
    // The timer shows the button, so a frame has to run after the last arrival.
    game.harness.frame();
    ASSERT_TRUE(game.shown("mission1_complete"));
    game.record->setMoney(100);
    game.button("mission1_complete").press();
    EXPECT_EQ(game.record->money(), 100 + GetParam().reward);
    EXPECT_EQ(game.messages(),
              std::vector<std::string>{"金钱+" + std::to_string(GetParam().reward)});
    EXPECT_FALSE(game.shown("mission_slot_1"));
    EXPECT_FALSE(game.store().hasKey("Mission1title"));
}

// The cases fit 5000 x (last digit of the level + 1): 7 gives 5000 x 8 = 40000, 10 drops back to
// 5000, and 19 gives 5000 x 10 = 50000.
INSTANTIATE_TEST_SUITE_P(Levels, MissionArrivalReward,
                         ::testing::Values(RewardCase{7, 40000}, RewardCase{10, 5000},
                                           RewardCase{19, 50000}));

struct PenaltyCase {
    std::int32_t level;
    std::int32_t money;
    std::int32_t left;
    std::string message;
};

class MissionGiveUp : public ::testing::TestWithParam<PenaltyCase> {};

TEST_P(MissionGiveUp, AnExpiredMissionCostsMoneyByLevel) {
    const PenaltyCase& c = GetParam();
    GameWorld game;
    // Exactly one day has gone, which already counts as expired.
    stored(game, 2, kElite, kFame1, 86400);
    game.record->setLevel(c.level);
    game.record->setMoney(c.money);
    play(game);
    ASSERT_TRUE(game.shown("mission2_cancle"));
    game.button("mission2_cancle").press();
    EXPECT_EQ(game.record->money(), c.left);
    EXPECT_EQ(game.messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(game.shown("mission_slot_2"));
    for (const char* field : {"title", "proess", "content", "reward"}) {
        EXPECT_FALSE(game.store().hasKey(std::string("Mission2") + field)) << field;
    }
    // The start and the length outlive the mission, so finding them in the store does not mean
    // that the card holds one.
    EXPECT_TRUE(game.store().hasKey("Mission2createTime"));
    EXPECT_TRUE(game.store().hasKey("Mission2TOTALTIME"));
}

// The penalty fits 1000 x (last digit of the level + 1): 1000 at level 10 and 10000 at level 19.
// With 300 in hand the money stops at 0, while the message still names the full 10000.
INSTANTIATE_TEST_SUITE_P(Levels, MissionGiveUp,
                         ::testing::Values(PenaltyCase{10, 5000, 4000, "金钱-1000"},
                                           PenaltyCase{19, 25000, 15000, "金钱-10000"},
                                           PenaltyCase{19, 300, 0, "金钱-10000"}));

TEST(MissionCard, OneWinAdvancesEveryShownMissionOfItsKind) {
    GameWorld game;
    stored(game, 1, kElite, kFame1, 10);
    stored(game, 2, kBoss, kFame2, 10);
    stored(game, 3, "击杀<color=#f00808>精英怪物 4/20个</color>", kFame1, 10);
    play(game);
    for (int n = 1; n <= 3; ++n) {
        // The same win is offered to the three cards in turn, and each decides by its own
        // objective whether it counts.
        slot(game, n).kill("精英怪物");
    }
    EXPECT_EQ(slot(game, 1).progress(), 1);
    EXPECT_EQ(slot(game, 2).progress(), 0) << "an elite win is no BOSS win";
    EXPECT_EQ(slot(game, 3).progress(), 5);
    // The new progress is saved with the win itself, without waiting for a frame, so a restart
    // does not lose it.
    EXPECT_EQ(game.store().getString("Mission3content"),
              "击杀<color=#f00808>精英怪物 5/20个</color>");
    slot(game, 2).kill("BOSS");
    slot(game, 1).kill("BOSS");
    EXPECT_EQ(slot(game, 2).progress(), 1);
    EXPECT_EQ(slot(game, 1).progress(), 1);
}

// The target is a threshold and not a cap: two more wins turn 10/10 into 12/10 and the reward
// stays the same, so fame goes from 5 to 7.
TEST(MissionCard, ProgressCountsPastTheTargetAndPaysOnce) {
    GameWorld game;
    stored(game, 1, "击杀<color=#f00808>BOSS 10/10个</color>", kFame2, 10);
    game.record->setFame(5);
    play(game);
    EXPECT_TRUE(game.shown("mission1_complete"));
    slot(game, 1).kill("BOSS");
    slot(game, 1).kill("BOSS");
    EXPECT_EQ(game.text("mission1_content"), "击杀<color=#f00808>BOSS 12/10个</color>");
    game.button("mission1_complete").press();
    EXPECT_EQ(game.record->fame(), 7);
    EXPECT_EQ(game.messages(), std::vector<std::string>{"声望+2"});
    // The first press hid the card, so this one is refused and pays nothing.
    EXPECT_FALSE(game.button("mission1_complete").press());
    EXPECT_EQ(game.record->fame(), 7);
}

TEST(MissionCard, RewardsAndProgressStopAtTheLargestValue) {
    constexpr std::int32_t kTop = 2147483647;
    GameWorld game;
    stored(game, 1, "到达<color=#f00808>港口 30/30次</color>",
           "<color=#0bc1d7>奖励20000金币</color>", 10, "帮助商人耶梦调查港口情况");
    // The progress is already at the largest value, so one more win must leave it there instead of
    // wrapping to a negative number that would no longer reach the target.
    stored(game, 2, "击杀<color=#f00808>BOSS 2147483647/10个</color>", kFame2, 10);
    // Both rewards would pass the limit: only 47 more money and 1 more fame fit, against rewards
    // of 20000 and 2.
    game.record->setMoney(2147483600);
    game.record->setFame(kTop - 1);
    play(game);
    slot(game, 2).kill("BOSS");
    EXPECT_EQ(game.text("mission2_content"), "击杀<color=#f00808>BOSS 2147483647/10个</color>");
    game.button("mission1_complete").press();
    game.button("mission2_complete").press();
    EXPECT_EQ(game.record->money(), kTop);
    EXPECT_EQ(game.record->fame(), kTop);
}

TEST(MissionCard, ClientsComeFromTheFirstTwentyMonsterRowsWithOccupationAndNameOfOneRow) {
    GameWorld game(Store::inMemory(), 12);
    game.setClock(GameWorld::start());
    std::map<std::string, int> drawn;
    const auto& rows = GameTables::instance().monsters.rows;
    for (std::size_t r = 0; r < 20; ++r) {
        // Occupation and name are joined from one row, so a client mixed from two rows is not
        // found in the map unless it happens to spell the same.
        drawn[rows[r].occupation + rows[r].personalName] = 0;
    }
    // Equal clients would share one map entry and be counted together, which would upset the share
    // expected for each.
    ASSERT_EQ(drawn.size(), 20u) << "the twenty clients differ";
    MissionCard& mission = slot(game, 1);
    constexpr int kMissions = 4000;
    for (int i = 0; i < kMissions; ++i) {
        const std::string title = mission.create();
        std::string client;
        // The forms are tied to both ends of the title and the first that fits gives the client.
        // If none fits, the client stays empty and the lookup below fails with the title in its
        // message.
        for (const char* form :
             {"^解决(.+)的烦恼$", "^(.+)的击杀委托$", "^(.+)的复仇委托$", "^帮助(.+)调查.+情况$"}) {
            if (client.empty()) {
                client = Regex::group(title, form, 1);
            }
        }
        const auto found = drawn.find(client);
        ASSERT_NE(found, drawn.end()) << title << ": no client of the first twenty rows";
        ++found->second;
        mission.deleteKey();
        mission.object().setActive(false);
    }
    // Uniform over the twenty: each within four standard deviations of 1/20.
    const double p = 1.0 / 20.0;
    // Each client is expected 4000 / 20 = 200 times. The tolerance is about 0.0138, or 55 draws,
    // so counts from 145 to 255 pass.
    const double tolerance = 4.0 * std::sqrt(p * (1.0 - p) / kMissions);
    for (const auto& [client, count] : drawn) {
        EXPECT_NEAR(static_cast<double>(count) / kMissions, p, tolerance) << client;
    }
}

TEST(MissionCard, ExpiryHidesCompleteAndFreezesProgress) {
    GameWorld game;
    stored(game, 1, "击杀<color=#f00808>精英怪物 20/20个</color>", kFame1, 86390);
    play(game);
    EXPECT_TRUE(game.shown("mission1_complete"));
    EXPECT_FALSE(game.shown("mission1_cancle"));
    EXPECT_EQ(game.text("mission1_time"), "剩余时间：0:0:10");
    // The ten seconds left run out exactly here. A finished mission that was not handed in by then
    // loses its reward and can only be given up.
    game.pass(10);
    EXPECT_EQ(game.text("mission1_time"), "剩余时间：00:00:00");
    EXPECT_FALSE(game.shown("mission1_complete"));
    EXPECT_TRUE(game.shown("mission1_cancle"));
    // A win after the end changes nothing, although progress may otherwise run past the target.
    slot(game, 1).kill("精英怪物");
    EXPECT_EQ(slot(game, 1).progress(), 20);
}

TEST(MissionCard, TheRemainingTimeHasNoLeadingZeros) {
    GameWorld game;
    // Written as a day less the time wanted, so that 23 hours, 5 minutes and 9 seconds are left.
    stored(game, 1, kElite, kFame1, 86400 - (23 * 3600 + 5 * 60 + 9));
    play(game);
    EXPECT_EQ(game.text("mission1_time"), "剩余时间：23:5:9");
}

TEST(MissionCard, TimersWaitForTheNetworkClock) {
    GameWorld game;
    stored(game, 1, "击杀<color=#f00808>精英怪物 20/20个</color>", kFame1, 10);
    game.object("missions_panel").setActive(true);
    game.harness.frames(5);
    EXPECT_FALSE(game.shown("mission_slot_1")) << "restored once the clock is set";
    // Setting the clock restores the card at once, without a frame; the buttons need the timer and
    // follow in the next frame.
    game.setClock(GameWorld::start());
    EXPECT_TRUE(game.shown("mission_slot_1"));
    EXPECT_FALSE(game.shown("mission1_complete")) << "buttons wait for the timer";
    game.harness.frame();
    EXPECT_TRUE(game.shown("mission1_complete"));
}

TEST(MissionCard, AMissionCarriesOnAfterARestart) {
    StoreFile file("mission-restart");
    std::string title;
    std::string reward;
    std::int32_t progress = 0;
    {
        GameWorld game(file.open(), 3);
        play(game);
        MissionCard& mission = slot(game, 1);
        title = mission.create();
        reward = game.text("mission1_reward");
        // The kind drawn is not known here, so wins of both kinds and a landing are offered, and
        // at least one of them has to count.
        mission.kill("精英怪物");
        mission.kill("BOSS");
        mission.arriveAt(Regex::group(game.text("mission1_content"), ">(\\S+) ", 1));
        progress = mission.progress();
        ASSERT_GT(progress, 0);
        game.pass(100);
    }
    GameWorld game(file.open(), 3);
    // The new world begins at the start time again, so both clocks are moved to 150 s. That is 50
    // s after the first game closed, and time spent closed counts: 86400 - 150 s is 23:57:30.
    game.deviceClock.advance(150);
    game.setClock(GameWorld::start().addSeconds(150));
    game.object("missions_panel").setActive(true);
    game.harness.frame();
    EXPECT_TRUE(game.shown("mission_slot_1"));
    EXPECT_EQ(game.text("mission1_title"), title);
    EXPECT_EQ(game.text("mission1_reward"), reward);
    EXPECT_EQ(slot(game, 1).progress(), progress);
    EXPECT_EQ(game.text("mission1_time"), "剩余时间：23:57:30");
    EXPECT_FALSE(game.shown("mission_slot_2"));
}

TEST(MissionCard, ARestoredMissionWithoutAStartGetsAFullDay) {
    GameWorld game;
    stored(game, 1, kElite, kFame1, 0);
    game.store().deleteKey("Mission1createTime");
    // The clock stands 5000 s past the usual start, so a full day on the label shows that the wait
    // runs from the moment of restoring.
    game.setClock(GameWorld::start().addSeconds(5000));
    game.object("missions_panel").setActive(true);
    game.harness.frame();
    EXPECT_EQ(game.text("mission1_time"), "剩余时间：24:0:0");
}

// The start as the save holds it when the true time returns. A mission taken while the time
// service answered ten years ahead showed 剩余时间：87623:59:7 and was never given up; an
// unreadable start was replaced without a word. Both get a full day from now; a start less
// than a day ahead is waited for.
TEST(MissionCard, AStoredStartFarAheadOrUnreadableGetsAFullDayFromNow) {
    const std::string kLine =
        "MissionCard: Mission1createTime is not a readable time; the day runs from now";
    struct Case {
        const char* name;
        std::string stored;
        const char* shown;
        bool overInADay;
        int lines;
    };
    const DateTime now = GameWorld::start();
    // A start one hour ahead is kept: 1 + 24 hours are shown, and after a day an hour is still
    // left. Ten years ahead is replaced silently, while unreadable and empty values are replaced
    // with one log line.
    const Case cases[] = {
        {"ahead ten years", std::to_string(now.addDays(3650).ticks()), "剩余时间：24:0:0", true, 0},
        {"ahead an hour", std::to_string(now.addHours(1).ticks()), "剩余时间：25:0:0", false, 0},
        {"unreadable", "garbage", "剩余时间：24:0:0", true, 1},
        {"empty", "", "剩余时间：24:0:0", true, 1},
    };
    for (const Case& c : cases) {
        GameWorld game;
        game.captureLog();
        stored(game, 1, kElite, kFame1, 0);
        game.store().setString("Mission1createTime", c.stored);
        play(game);
        EXPECT_EQ(game.text("mission1_time"), c.shown) << c.name;
        // The start has to be readable in the store afterwards, or the day would begin anew at the
        // next load.
        EXPECT_TRUE(NetworkClock::hasTime("Mission1createTime")) << c.name;
        EXPECT_EQ(std::count(game.logLines.begin(), game.logLines.end(), kLine), c.lines) << c.name;
        game.pass(86400);
        EXPECT_EQ(game.shown("mission1_cancle"), c.overInADay) << c.name;
    }
}

TEST(MissionCard, AnObjectiveWithoutProgressCanOnlyBeGivenUp) {
    GameWorld game;
    game.captureLog();
    // Without a count such as 0/20 there is nothing to advance or compare, so the card logs one
    // line naming the mission, and a win leaves the text as it is.
    stored(game, 1, "击杀精英怪物", kFame1, 10);
    play(game);
    ASSERT_EQ(game.logLines.size(), 1u);
    EXPECT_NE(game.logLines[0].find("Mission1"), std::string::npos) << game.logLines[0];
    slot(game, 1).kill("精英怪物");
    game.harness.frame();
    EXPECT_FALSE(game.shown("mission1_complete"));
    EXPECT_EQ(game.text("mission1_content"), "击杀精英怪物");
    // Time still runs for such a mission, so after a day it can be given up and its card becomes
    // free.
    game.pass(86400);
    EXPECT_TRUE(game.shown("mission1_cancle"));
}

TEST(MissionCard, LandingOnThePortCountsForEveryShownArrivalMission) {
    GameWorld game;
    stored(game, 1, "到达<color=#f00808>港口 0/30次</color>",
           "<color=#0bc1d7>奖励10000金币</color>", 10);
    stored(game, 2, "到达<color=#f00808>副本 0/30次</color>",
           "<color=#0bc1d7>奖励10000金币</color>", 10);
    stored(game, 3, "到达<color=#f00808>港口 3/30次</color>",
           "<color=#0bc1d7>奖励10000金币</color>", 10);
    play(game);
    // The cards are restored first and the panel is then closed, so the landing has to reach them
    // while they are out of sight.
    game.object("missions_panel").setActive(false);
    game.dice->hold();
    // The landing goes through the game's control, which passes it to the cards; cards 1 and 3
    // name the port and card 2 another place.
    game.control->onArrival(game.square("港口"));
    EXPECT_EQ(slot(game, 1).progress(), 1);
    EXPECT_EQ(slot(game, 2).progress(), 0);
    EXPECT_EQ(slot(game, 3).progress(), 4);
    game.control->onArrival(game.square("海边"));
    EXPECT_EQ(slot(game, 1).progress(), 1) << "only the port counts its landing";
}

TEST(MissionCard, AStoryMissionFillsTheFirstFreeCard) {
    GameWorld game;
    stored(game, 1, kElite, kFame1, 10);
    play(game);
    // The mark in braces asks for a new mission. Granting the rewards creates it and puts its
    // title in place of the mark.
    game.control->setStoryText("你接到了新任务：{增加任务}");
    game.control->grantRewards();
    EXPECT_TRUE(game.shown("mission_slot_2"));
    EXPECT_EQ(game.story(), "你接到了新任务：" + game.text("mission2_title"));
    // One mark creates one mission, so the next free card stays empty.
    EXPECT_FALSE(game.shown("mission_slot_3"));
}

}  // namespace
