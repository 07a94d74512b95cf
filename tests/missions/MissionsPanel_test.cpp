/*
 * Checks that the missions panel shows its empty note until a mission is granted, and that a grant
 * is refused once the cards run out. A grant takes two calls in order: setStoryText puts the tag
 * in the story, then grantRewards acts on it.
 */
#include "missions/MissionsPanel.h"

#include <gtest/gtest.h>

#include "support/GameWorld.h"

namespace {

TEST(MissionsPanel, SaysSoWhileThereIsNoMissionAndOpensFromTheMenu) {
    GameWorld game;
    game.setClock(GameWorld::start());
    ASSERT_TRUE(game.button("missions_but").press());
    game.harness.frame();
    EXPECT_TRUE(game.shown("missions_panel"));
    EXPECT_TRUE(game.shown("missions_empty"));
    game.control->setStoryText("{增加任务}");
    game.control->grantRewards();
    game.harness.frame();
    EXPECT_TRUE(game.shown("mission_slot_1"));
    EXPECT_FALSE(game.shown("missions_empty"));
}

TEST(MissionsPanel, EveryCardStartsHiddenAndTheEngineFillsThemInOrder) {
    GameWorld game;
    game.setClock(GameWorld::start());
    ASSERT_EQ(game.control->missions().size(), static_cast<std::size_t>(MissionsPanel::kSlots));
    for (int n = 1; n <= MissionsPanel::kSlots; ++n) {
        // Slot names count from 1 and the vector from 0, so slot n stands at n - 1.
        EXPECT_EQ(game.control->missions()[static_cast<std::size_t>(n - 1)],
                  &game.object("mission_slot_" + std::to_string(n)));
        EXPECT_FALSE(game.shown("mission_slot_" + std::to_string(n)));
    }
    for (int n = 1; n <= MissionsPanel::kSlots; ++n) {
        game.control->setStoryText("{增加任务}");
        game.control->grantRewards();
    }
    // One grant more than there are cards.
    game.control->setStoryText("{增加任务}");
    game.control->grantRewards();
    EXPECT_EQ(game.story(), "呵呵，少侠任务在身，不便打扰");
}

}  // namespace
