#include "board/AutoRoll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Object.h"
#include "state/UISeter.h"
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

TEST(AutoRoll, RollsUntilAnEventOffersAChoiceThenSwitchesOff) {
    FullGameScreen game;
    EXPECT_EQ(caption(game), "自动：关");
    game.click("auto_roll_btn");
    EXPECT_EQ(caption(game), "自动：开");
    EXPECT_EQ(game.harness.store().getInt("AUTO_ROLL"), 1);

    int frames = 0;
    while (caption(game) == "自动：开" && frames < 60 * 600) {
        game.harness.frame();
        ++frames;
    }
    ASSERT_EQ(caption(game), "自动：关") << "some square on the ring offers a choice";
    EXPECT_TRUE(anyChoiceShown(game));
    EXPECT_NE(game.energy(), "精力100/100") << "it pressed the dice by itself";
    EXPECT_EQ(game.harness.store().getInt("AUTO_ROLL"), 0);
    const std::string energy = game.energy();
    game.harness.frames(600);
    EXPECT_EQ(game.energy(), energy) << "no press once it is off";
}

TEST(AutoRoll, NoEnergySwitchesItOffWithoutAPress) {
    FullGameScreen game;
    game.harness.root().findComponent<UISeter>()->setPlaytimes(0);
    game.click("auto_roll_btn");
    game.harness.frames(3);
    EXPECT_EQ(caption(game), "自动：关");
    EXPECT_EQ(game.energy(), "精力0/100");
}

TEST(AutoRoll, PressingAgainSwitchesItOff) {
    FullGameScreen game;
    game.click("auto_roll_btn");
    game.harness.frame();
    EXPECT_EQ(game.energy(), "精力99/100");
    game.click("auto_roll_btn");
    EXPECT_EQ(caption(game), "自动：关");
}

TEST(AutoRoll, AnOpenPanelHoldsItBackWithoutSwitchingItOff) {
    FullGameScreen game;
    game.click("settings_but");
    game.harness.store().setInt("AUTO_ROLL", 1);
    game.harness.frames(120);
    EXPECT_EQ(game.energy(), "精力100/100");
    game.key(Key::Escape);
    game.harness.frame();
    EXPECT_EQ(game.energy(), "精力99/100");
}

TEST(AutoRoll, TheSwitchIsKeptInTheSave) {
    auto store = Store::inMemory();
    store->setInt("AUTO_ROLL", 1);
    FullGameScreen game(std::move(store));
    EXPECT_EQ(caption(game), "自动：开");
}

}  // namespace
