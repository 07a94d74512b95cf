/*
 * Plays the full game screen frame by frame to check when automatic rolling presses the dice,
 * pauses, resumes and switches itself off. The switch lives in the store under AUTO_ROLL, and the
 * button's caption tells on, paused and off apart. The tests use the energy text as their probe: a
 * roll costs a point, so an unchanged text over many frames means that no press happened. A pause
 * keeps AUTO_ROLL at 1, while stopping sets it to 0.
 */
#include "board/AutoRoll.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/Dice.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventEngine.h"
#include "hero/HeroRecord.h"
#include "support/FullGameScreen.h"

namespace {

std::string caption(FullGameScreen& game) {
    return game.button("auto_roll_btn").label()->text();
}

bool anyChoiceShown(FullGameScreen& game) {
    for (int i = 1; i <= 6; ++i) {
        if (game.object("eventbut" + std::to_string(i)).active()) {
            return true;
        }
    }
    return false;
}

HeroRecord& record(FullGameScreen& game) {
    return *game.harness.root().findComponent<HeroRecord>();
}

// Rolls n by hand, as the developer panel's forced roll does, and lets the walk end.
void roll(FullGameScreen& game, int n) {
    // The force must come before the click, as it holds for the next roll only. The 240 frames
    // cover the roll's animation and the short walk after it.
    game.harness.root().findComponent<Dice>()->forceNextRoll(n);
    game.click("dice_btn");
    game.harness.frames(60 * 4);
}

// Steps frames until the condition holds; false if it never does within ten minutes.
bool runUntil(FullGameScreen& game, const std::function<bool()>& condition) {
    for (int frame = 0; frame < 60 * 600; ++frame) {
        // Tested before stepping, so a condition that already holds costs no frame; the return
        // below covers the state after the last step.
        if (condition()) {
            return true;
        }
        game.harness.frame();
    }
    return condition();
}

TEST(AutoRoll, PausesAtAChoiceAndGoesOnByItselfOnceItIsAnswered) {
    FullGameScreen game;
    EXPECT_EQ(caption(game), "自动：关");
    game.click("auto_roll_btn");
    EXPECT_EQ(caption(game), "自动：开");
    EXPECT_EQ(game.harness.store().getInt("AUTO_ROLL"), 1);

    ASSERT_TRUE(runUntil(game, [&] { return anyChoiceShown(game); }))
        << "some square on the ring offers a choice";
    // The choice has only just appeared; one more frame lets the auto-roll notice it and change
    // its caption.
    game.harness.frame();
    EXPECT_EQ(caption(game), "自动：暂停");
    EXPECT_EQ(game.harness.store().getInt("AUTO_ROLL"), 1) << "a pause is not a stop";
    const std::string energy = game.energy();
    game.harness.frames(600);
    EXPECT_EQ(game.energy(), energy) << "no press while the choice waits";

    game.key(Key::Escape);  // 取消
    ASSERT_FALSE(anyChoiceShown(game));
    game.harness.frames(2);
    EXPECT_NE(game.energy(), energy) << "it rolled again by itself";
    EXPECT_EQ(caption(game), "自动：开");
}

// Whatever holds it back, it waits without a press, says so, and goes on once it is gone.
struct PauseCase {
    const char* name;
    std::function<void(FullGameScreen&)> open;
    std::function<void(FullGameScreen&)> answer;
};

class AutoRollPause : public ::testing::TestWithParam<PauseCase> {};

// The obstacle is opened first and the switch set after it, so the auto-roll never gets a free
// frame to press in. The flag is written after the game is built because a new start resets it to
// 0.
TEST_P(AutoRollPause, WaitsThenGoesOn) {
    FullGameScreen game;
    GetParam().open(game);
    game.harness.store().setInt("AUTO_ROLL", 1);
    game.harness.frames(2);
    EXPECT_EQ(caption(game), "自动：暂停");
    const std::string energy = game.energy();
    game.harness.frames(300);
    EXPECT_EQ(game.energy(), energy);

    GetParam().answer(game);
    game.harness.frames(3);
    EXPECT_NE(game.energy(), energy) << "it rolled again by itself";
    EXPECT_EQ(caption(game), "自动：开");
    EXPECT_EQ(game.harness.store().getInt("AUTO_ROLL"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AutoRoll, AutoRollPause,
    ::testing::Values(
        PauseCase{"Panel", [](FullGameScreen& game) { game.click("settings_but"); },
                  [](FullGameScreen& game) { game.key(Key::Escape); }},
        PauseCase{"Choice",
                  [](FullGameScreen& game) {
                      // Square 7 is a training ground: it offers 学技能 and 取消.
                      roll(game, 6);
                      // The hero starts on square 1, and 1 + 6 = 7.
                      ASSERT_TRUE(anyChoiceShown(game));
                  },
                  [](FullGameScreen& game) { game.key(Key::Escape); }},
        PauseCase{"Death",
                  [](FullGameScreen& game) {
                      record(game).setLevel(10);
                      game.harness.root().findComponent<EventEngine>()->setForcedBattleOutcome(1);
                      // The first death of a save ends at once; the second waits.
                      roll(game, 1);
                      roll(game, 1);
                      ASSERT_TRUE(game.object("die_panel").active());
                      // The forced outcome is changed before play resumes, so the squares rolled
                      // next do not repeat the one that led to the death panel.
                      game.harness.root().findComponent<EventEngine>()->setForcedBattleOutcome(2);
                  },
                  [](FullGameScreen& game) {
                      record(game).setDiamonds(1);
                      // The click has to close the panel, because the open panel is what holds the
                      // auto-roll back.
                      game.click("diamondToRetire_but");
                      ASSERT_FALSE(game.object("die_panel").active());
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoRoll, StopsAtNoEnergyAndSaysSo) {
    FullGameScreen game;
    record(game).setEnergy(1);
    game.click("auto_roll_btn");
    // Three frames are far fewer than the dice needs to settle, so the switch goes off as soon as
    // the energy reads 0, while the last roll is still running.
    game.harness.frames(3);
    EXPECT_EQ(game.energy(), "精力0/100") << "the last point was rolled";
    EXPECT_EQ(caption(game), "自动：关");
    EXPECT_EQ(game.harness.store().getInt("AUTO_ROLL"), 0);
    record(game).setEnergy(5);
    game.harness.frames(600);
    EXPECT_EQ(game.energy(), "精力5/100") << "off means off, even once energy is back";
}

TEST(AutoRoll, PressingAgainSwitchesItOff) {
    FullGameScreen game;
    game.click("auto_roll_btn");
    // One frame is enough for the first automatic press, which takes the energy from 100 to 99.
    // The second click therefore lands in the middle of a roll.
    game.harness.frame();
    EXPECT_EQ(game.energy(), "精力99/100");
    game.click("auto_roll_btn");
    EXPECT_EQ(caption(game), "自动：关");
}

// Left on by the last session, paused at a choice or not: the new start waits for the
// player, its caption says so, and no energy goes.
TEST(AutoRoll, EveryStartBeginsWithItOff) {
    auto store = Store::inMemory();
    store->setInt("AUTO_ROLL", 1);
    // The store moves into the game, so from here it is reached through the harness.
    FullGameScreen game(std::move(store));
    EXPECT_EQ(caption(game), "自动：关");
    EXPECT_EQ(game.harness.store().getInt("AUTO_ROLL"), 0);
    game.harness.frames(600);
    EXPECT_EQ(game.energy(), "精力100/100");
}

}  // namespace
