#include "death/ReviveByWaiting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "death/Death.h"
#include "support/GameWorld.h"
#include "support/StoreFile.h"
#include "ui/ScreenRegistry.h"

namespace {

ReviveByWaiting& countdown() {
    return ScreenRegistry::find()->death->waiting();
}

// A death `ago` seconds back on the device clock, with the panel up, as the defeat step
// leaves it.
void diedAgo(GameWorld& game, double ago) {
    game.object("die_panel").setActive(true);
    countdown().setDieTime(game.deviceClock.now().addSeconds(-ago));
}

// The first death before any wait is set has no wait: it is over at once, and its panel
// never shows, not even while the network clock is a little behind the device clock
// (which left it up at 0:0:0 for up to a second).
TEST(ReviveByWaiting, AFreshInstallsFirstDeathIsOverWithoutShowingThePanel) {
    GameWorld game;
    game.setClock(GameWorld::start().addSeconds(-0.8));
    game.record->setLevel(10);
    ASSERT_FALSE(game.store().hasKey(ReviveByWaiting::kNeedTimeKey));
    game.loseAFight();
    EXPECT_FALSE(game.shown("die_panel"));
    for (int frame = 0; frame < 90; ++frame) {
        game.pass(1.0 / 60);
        ASSERT_FALSE(game.shown("die_panel")) << "frame " << frame;
    }
    EXPECT_EQ(game.store().getInt(ReviveByWaiting::kNeedTimeKey), 60);
    EXPECT_FALSE(game.store().hasKey(ReviveByWaiting::kDieTimeKey));
    EXPECT_TRUE(game.dice->ready());
    EXPECT_EQ(game.messages(), std::vector<std::string>{"你倒下了，第一次无需等待，已立即复活"});

    game.control->closeEvent();
    game.loseAFight();
    EXPECT_TRUE(game.shown("die_panel")) << "the next death waits its 60 seconds";
    game.pass(1);
    EXPECT_EQ(game.text("needTimeToRetire_txt"), "0:0:59");
}

// One moment of a wait: `need` seconds in all, of which `ago` have passed. The text shown is need
// - ago as hours, minutes and seconds, without padding zeros.
struct WaitCase {
    std::string label;
    std::int32_t need;
    double ago;
    std::string shown;
    bool stillDead;
};

class ReviveByWaitingWait : public ::testing::TestWithParam<WaitCase> {};

// A single frame has to both write the label and decide whether the hero is still dead, so the
// label also shows its last value on the frame that revives.
TEST_P(ReviveByWaitingWait, ShowsTheWaitLeftAndRevivesWhenItIsOver) {
    const WaitCase& c = GetParam();
    GameWorld game;
    game.setClock(GameWorld::start());
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, c.need);
    diedAgo(game, c.ago);
    game.harness.frame();
    EXPECT_EQ(game.text("needTimeToRetire_txt"), c.shown);
    EXPECT_EQ(game.shown("die_panel"), c.stillDead);
    EXPECT_EQ(game.store().hasKey(ReviveByWaiting::kDieTimeKey), c.stillDead);
    // Waiting is what lengthens the next wait: 60 becomes 120 once it has run out, while a wait
    // still running keeps its length.
    EXPECT_EQ(game.store().getInt(ReviveByWaiting::kNeedTimeKey),
              c.stillDead ? c.need : c.need + 60);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviveByWaitingWait,
                         ::testing::Values(WaitCase{"FiveSecondsPast", 60, 65, "0:0:-5", false},
                                           WaitCase{"NoLeadingZeros", 4000, 275, "1:2:5", true},
                                           WaitCase{"WholeMinute", 60, 0, "0:1:0", true},
                                           WaitCase{"WholeDaysShown", 90061, 0, "25:1:1", true},
                                           WaitCase{"EndsExactlyNow", 60, 60, "0:0:0", false}),
                         [](const auto& info) { return info.param.label; });

TEST(ReviveByWaiting, TheLongestWaitStaysTheLongestOnceWaitedOut) {
    constexpr std::int32_t kTop = 2147483647;
    GameWorld game;
    // The network clock 68 years on (inside its window), as no stored death can be older
    // than the first release.
    game.setClock(GameWorld::start().addSeconds(2147483700.0));
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, kTop);
    diedAgo(game, 0);
    game.harness.frame();
    EXPECT_FALSE(game.shown("die_panel"));
    EXPECT_EQ(game.store().getInt(ReviveByWaiting::kNeedTimeKey), kTop);
}

// No clock is set, so even a death 600 seconds ago with a wait of 60 neither revives the hero nor
// writes the label.
TEST(ReviveByWaiting, WaitsForTheNetworkClock) {
    GameWorld game;
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, 60);
    diedAgo(game, 600);
    game.harness.frames(10);
    EXPECT_TRUE(game.shown("die_panel"));
    EXPECT_EQ(game.text("needTimeToRetire_txt"), "0:0:0") << "the label is not touched";
}

TEST(ReviveByWaiting, AWaitThatRanOutWhileClosedIsAWayBackTold) {
    GameWorld game;
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, 60);
    countdown().setDieTime(game.deviceClock.now().addSeconds(-61));
    game.setClock(GameWorld::start());
    game.harness.frames(2);
    EXPECT_FALSE(game.shown("die_panel"));
    EXPECT_FALSE(game.store().hasKey(ReviveByWaiting::kDieTimeKey)) << "the death is over";
    EXPECT_TRUE(game.dice->switchedOn());
    EXPECT_EQ(game.store().getInt(ReviveByWaiting::kNeedTimeKey, 0), 120)
        << "as a wait run out in play, the next one is a step longer";
    EXPECT_NE(game.story().find("复活倒计时结束，你复活了"), std::string::npos) << game.story();
}

class ReviveByWaitingBadDeathTime : public ::testing::TestWithParam<std::string> {};

TEST_P(ReviveByWaitingBadDeathTime, CountsFromNowAndSaysSoOnce) {
    GameWorld game;
    game.captureLog();
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, 60);
    game.store().setString(ReviveByWaiting::kDieTimeKey, GetParam());
    game.setClock(GameWorld::start());
    game.harness.frame();
    EXPECT_TRUE(game.shown("die_panel"));
    EXPECT_EQ(game.text("needTimeToRetire_txt"), "0:1:0");
    EXPECT_EQ(game.logLines.size(), 1u);
    EXPECT_FALSE(game.dice->switchedOn());
}

INSTANTIATE_TEST_SUITE_P(Texts, ReviveByWaitingBadDeathTime,
                         ::testing::Values("", "yesterday", "99999999999999999999999", "0",
                                           "-9223372036854775808"));

// A wait of 2147483647 seconds overflowed at the next death, and a negative one ended at once.
TEST(ReviveByWaiting, AStoredWaitOutOfRangeIsBroughtIntoItAndSaysSo) {
    // Accepted waits run from 0 to 604800 seconds: 2147483647 comes down to 604800 and -5 comes up
    // to 0. The corrected value is written back, and the log names the one that was found.
    for (const auto& [stored, corrected] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{INT32_MAX, 604800}, {-5, 0}}) {
        GameWorld game;
        game.captureLog();
        game.store().setInt(ReviveByWaiting::kNeedTimeKey, stored);
        game.setClock(GameWorld::start());
        game.harness.frame();
        EXPECT_EQ(game.store().getInt(ReviveByWaiting::kNeedTimeKey), corrected);
        ASSERT_EQ(game.logLines.size(), 1u);
        EXPECT_NE(game.logLines[0].find("NEEDTIMETORETIRE held " + std::to_string(stored)),
                  std::string::npos)
            << game.logLines[0];
    }
}

// The way back each revival takes after a restart, by the button it presses (none: the
// wait runs out).
class ReviveByWaitingRestart : public ::testing::TestWithParam<std::string> {};

TEST_P(ReviveByWaitingRestart, ADeathSurvivesARestartAndEveryWayBackGivesTheDiceBack) {
    StoreFile file("death-restart");
    {
        GameWorld game(file.open());
        game.setClock(GameWorld::start());
        game.store().setInt(ReviveByWaiting::kNeedTimeKey, 60);
        game.record->setLevel(10);
        game.record->setDiamonds(5);
        game.record->setFame(5);
        game.record->setEnergy(50);
        game.loseAFight();
        game.pass(30);
        ASSERT_EQ(game.text("needTimeToRetire_txt"), "0:0:30");
    }
    GameWorld game(file.open());
    EXPECT_FALSE(game.shown("die_panel")) << "nothing is known before the clock is set";
    game.deviceClock.advance(30);
    game.setClock(GameWorld::start().addSeconds(30));
    EXPECT_TRUE(game.shown("die_panel"));
    EXPECT_FALSE(game.dice->switchedOn());
    game.harness.frame();
    EXPECT_EQ(game.text("needTimeToRetire_txt"), "0:0:30");

    if (GetParam().empty()) {
        game.pass(31);
    } else {
        ASSERT_TRUE(game.button(GetParam()).press());
    }
    EXPECT_FALSE(game.shown("die_panel"));
    EXPECT_TRUE(game.dice->switchedOn());
    EXPECT_TRUE(game.dice->ready());
    game.harness.frame();
    EXPECT_TRUE(game.button("dice_btn").press()) << "the hero rolls on";
}

INSTANTIATE_TEST_SUITE_P(WaysBack, ReviveByWaitingRestart,
                         ::testing::Values("", "diamondToRetire_but", "powerToRetire_but",
                                           "playtimesToRetire_but"),
                         [](const auto& info) {
                             // A test name may not be empty and takes letters and digits, so a
                             // button's name is cut before its first capital T:
                             // "powerToRetire_but" gives "power".
                             return info.param.empty() ? std::string("Waiting")
                                                       : info.param.substr(0, info.param.find('T'));
                         });

// The death time comes from the device clock and is counted on the network clock: a device
// clock set ahead made the wait that much longer, and a stored year 9999 a wait of thousands
// of years, while the panel showed less than a day. No wait is longer than a week, so a
// death further ahead than that cannot be true and counts again from the network clock's
// now; one a week ahead or less is waited for, and shown whole.
struct AheadCase {
    std::string label;
    DateTime died;
    bool recounted;
    std::string shown;
};

class ReviveByWaitingAhead : public ::testing::TestWithParam<AheadCase> {};

TEST_P(ReviveByWaitingAhead, ADeathFurtherAheadThanTheLongestWaitCountsAgainFromNow) {
    const AheadCase& c = GetParam();
    for (const bool storedBeforeStart : {true, false}) {
        SCOPED_TRACE(storedBeforeStart ? "stored before the start" : "died during play");
        GameWorld game;
        game.captureLog();
        game.store().setInt(ReviveByWaiting::kNeedTimeKey, 60);
        if (storedBeforeStart) {
            countdown().setDieTime(c.died);
            game.setClock(GameWorld::start());
        } else {
            game.setClock(GameWorld::start());
            game.object("die_panel").setActive(true);
            countdown().setDieTime(c.died);
        }
        game.harness.frame();
        EXPECT_TRUE(game.shown("die_panel"));
        EXPECT_EQ(game.text("needTimeToRetire_txt"), c.shown);
        ASSERT_EQ(game.logLines.size(), c.recounted ? 1u : 0u);
        if (c.recounted) {
            EXPECT_NE(game.logLines[0].find("ahead of the network clock"), std::string::npos)
                << game.logLines[0];
            game.pass(61);
            EXPECT_FALSE(game.shown("die_panel")) << "the minute's wait is over";
            EXPECT_EQ(game.logLines.size(), 1u) << "said once";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviveByWaitingAhead,
    ::testing::Values(AheadCase{"Year9999", DateTime(9999, 12, 31, 0, 0, 0, 0, DateTimeKind::Local),
                                true, "0:1:0"},
                      AheadCase{"EightDaysAhead",
                                GameWorld::start().addDays(8).withKind(DateTimeKind::Local), true,
                                "0:1:0"},
                      AheadCase{"AWeekAheadIsWaitedFor",
                                GameWorld::start().addDays(7).withKind(DateTimeKind::Local), false,
                                "168:1:0"}),
    [](const auto& info) { return info.param.label; });

// The panel must stay the top modal after both keys. Together they give one message, and the
// energy still at 100 shows that neither of them started a roll.
TEST(ReviveByWaiting, EscapeKeepsThePanelAndSaysWhy) {
    GameWorld game;
    game.setClock(GameWorld::start());
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, 60);
    game.record->setLevel(10);
    game.loseAFight();
    game.key(Key::Escape);
    game.key(Key::Space);
    EXPECT_TRUE(game.shown("die_panel"));
    EXPECT_EQ(game.harness.world().topModal(), game.object("die_panel").getComponent<Modal>());
    EXPECT_EQ(game.messages(), std::vector<std::string>{"复活后才能继续冒险"});
    EXPECT_EQ(game.record->energy(), 100);
}

}  // namespace
