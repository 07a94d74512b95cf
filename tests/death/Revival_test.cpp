#include "death/Revival.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "death/ReviveByWaiting.h"
#include "hero/FloatingMessages.h"
#include "support/GameWorld.h"

namespace {

// A way back from death, taken from the death panel (or, for a fresh save's first death,
// at once), and what it must tell.
struct WayBack {
    std::string label;
    // Seconds of wait the death starts with: 0 is a fresh save's first death.
    std::int32_t wait;
    std::function<void(GameWorld&)> take;
    std::string told;
};

void PrintTo(const WayBack& way, std::ostream* out) {
    *out << way.label;
}

const std::vector<WayBack> kWaysBack = {
    {"FirstDeath", 0, [](GameWorld&) {}, "你倒下了，第一次无需等待，已立即复活"},
    {"Waiting", 60, [](GameWorld& game) { game.pass(61); }, "复活倒计时结束，你复活了"},
    {"Diamonds", 60,
     [](GameWorld& game) {
         game.record->setDiamonds(1);
         game.button("diamondToRetire_but").press();
     },
     "复活消耗钻石1点"},
    {"Fame", 60,
     [](GameWorld& game) {
         game.record->setFame(1);
         game.button("powerToRetire_but").press();
     },
     "复活消耗声望1点"},
    {"Energy", 60,
     [](GameWorld& game) {
         game.record->setEnergy(10);
         game.button("playtimesToRetire_but").press();
     },
     "复活消耗精力10点"},
};

bool messageShowing(GameWorld& game, const std::string& text) {
    for (const auto& child : game.object("msg_parent").children()) {
        const FloatingMessages* message = child->getComponent<FloatingMessages>();
        if (message != nullptr && !child->destroyed() && child->activeInHierarchy() &&
            message->text->text() == text) {
            return true;
        }
    }
    return false;
}

class WaysBack : public ::testing::TestWithParam<WayBack> {};

// Coming back by waiting used to close the panel without a word, and the paid ways'
// messages rose off the screen in under a second: every way back now says how the hero
// came back for at least two seconds, and the story keeps it.
TEST_P(WaysBack, EachSaysHowTheHeroCameBackLongEnoughAndInTheStory) {
    const WayBack& way = GetParam();
    GameWorld game;
    game.setClock(GameWorld::start());
    if (way.wait > 0) {
        game.store().setInt(ReviveByWaiting::kNeedTimeKey, way.wait);
    }
    game.record->setLevel(10);
    game.loseAFight();
    game.harness.frame();
    way.take(game);
    game.harness.frame();
    ASSERT_FALSE(game.shown("die_panel")) << "the hero is back";

    EXPECT_TRUE(messageShowing(game, way.told));
    const std::string story = game.story();
    ASSERT_GE(story.size(), way.told.size());
    EXPECT_EQ(story.substr(story.size() - way.told.size()), way.told) << story;
    EXPECT_NE(story.find("最终还是被打败了"), std::string::npos) << "what happened stays";
    for (int frame = 0; frame < 2 * 60; ++frame) {
        game.harness.frame();
        ASSERT_TRUE(messageShowing(game, way.told)) << "gone after frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WaysBack, ::testing::ValuesIn(kWaysBack),
                         [](const auto& info) { return info.param.label; });

}  // namespace
