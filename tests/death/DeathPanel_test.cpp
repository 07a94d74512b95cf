#include "death/DeathPanel.h"

#include <gtest/gtest.h>

#include "death/ReviveByWaiting.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "events/EventEngine.h"
#include "support/GameWorld.h"

namespace {

// The death panel knows the event only through the hook the game screen gives it: paying
// the way back must still close the choice the fatal event left open.
TEST(DeathPanel, ARevivalClosesTheEventThatKilledTheHero) {
    GameWorld game;
    game.setClock(GameWorld::start());
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, 600);
    game.record->setLevel(10);
    game.loseAFight();
    game.harness.frame();
    ASSERT_TRUE(game.shown("die_panel"));
    ASSERT_FALSE(game.control->choiceButtons().empty());
    Object& choice = game.control->choiceButtons().front()->object();
    choice.setActive(true);
    game.record->setDiamonds(1);

    ASSERT_TRUE(game.button("diamondToRetire_but").press());

    EXPECT_FALSE(game.shown("die_panel"));
    EXPECT_FALSE(choice.active()) << "the event's choice stays open after the revival";
    EXPECT_TRUE(game.dice->ready());
}

}  // namespace
