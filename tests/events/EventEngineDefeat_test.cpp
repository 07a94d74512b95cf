/*
 * Loses fights in a whole game world and checks what the marker {处理死亡} in the story leads to.
 * Below level 10 the hero is rescued and the event ends; from level 10 the death panel opens, the
 * time of death is stored and the dice stays held.
 */
#include <gtest/gtest.h>

#include <string>

#include "death/ReviveByWaiting.h"
#include "support/GameWorld.h"

namespace {

// A rescue replaces the words after 最后一刻， while a death keeps them; the marker itself is gone from
// the text either way.
constexpr const char* kDefeat =
    "你遭遇了小怪恶狼，战斗开始{换行}你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}";

TEST(EventEngineDefeat, BelowLevelTenAStrangerSavesTheHeroAndTheEventEnds) {
    GameWorld game;
    game.setClock(GameWorld::start());
    game.record->setLevel(9);
    game.loseAFight(kDefeat);
    EXPECT_EQ(game.story(),
              "你遭遇了小怪恶狼，战斗开始\n你苦战到最后一刻，眼看就要被小怪打倒时，一位神秘战士冲了"
              "上来使用了顺势斩，直接秒杀了小怪\n");
    EXPECT_TRUE(game.dice->ready());
    EXPECT_FALSE(game.shown("die_panel"));
    EXPECT_FALSE(game.store().hasKey(ReviveByWaiting::kDieTimeKey));
}

TEST(EventEngineDefeat, FromLevelTenTheHeroDiesAndTheEventStaysOpen) {
    GameWorld game;
    game.setClock(GameWorld::start());
    game.store().setInt(ReviveByWaiting::kNeedTimeKey, 60);
    game.record->setLevel(10);
    game.loseAFight(kDefeat);
    EXPECT_EQ(game.story(), "你遭遇了小怪恶狼，战斗开始\n你苦战到最后一刻，最终还是被打败了\n");
    EXPECT_TRUE(game.shown("die_panel"));
    EXPECT_TRUE(game.store().hasKey(ReviveByWaiting::kDieTimeKey));
    EXPECT_FALSE(game.dice->ready());
    game.harness.frames(30);
    EXPECT_FALSE(game.dice->ready()) << "no roll while dead";
    EXPECT_EQ(game.harness.world().topModal(), game.object("die_panel").getComponent<Modal>());
}

TEST(EventEngineDefeat, ARescueWithoutTheDefeatWordsStillEndsTheEvent) {
    GameWorld game;
    game.record->setLevel(9);
    // There are no defeat words to replace here, so the text merely loses its marker.
    game.loseAFight("你被打晕了{处理死亡}");
    EXPECT_EQ(game.story(), "你被打晕了");
    EXPECT_TRUE(game.dice->ready());
}

TEST(EventEngineDefeat, ATextWithoutTheMarkerIsLeftAlone) {
    GameWorld game;
    // At level 30 no rescue could explain the missing panel; {处理} is simply not the whole marker.
    game.record->setLevel(30);
    game.control->setStoryText("最终还是被打败了{处理}");
    game.control->handleDefeat();
    EXPECT_EQ(game.story(), "最终还是被打败了{处理}");
    EXPECT_FALSE(game.shown("die_panel"));
}

}  // namespace
