#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monsters/WarcraftCardData.h"
#include "platform/Button.h"
#include "platform/Modal.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "support/FullGameScreen.h"
#include "time/NetWorkTime.h"

namespace {

struct PanelCase {
    std::string label;
    // Buttons pressed, in order, to open the panel.
    std::vector<std::string> openers;
    std::string panel;
};

std::string caseName(const ::testing::TestParamInfo<PanelCase>& info) {
    return info.param.label;
}

class EveryPanel : public ::testing::TestWithParam<PanelCase> {
protected:
    void open() {
        for (const std::string& opener : GetParam().openers) {
            game.click(opener);
        }
        ASSERT_TRUE(game.object(GetParam().panel).active());
        ASSERT_EQ(game.harness.world().topModal(),
                  game.object(GetParam().panel).getComponent<Modal>());
    }

    FullGameScreen game;
};

TEST_P(EveryPanel, KeysDoNotRollTheDiceOrPressChoicesBehindIt) {
    open();
    game.key(Key::Space);
    game.key(Key::Enter);
    game.key(Key::Digit1);
    game.harness.frames(120);
    EXPECT_EQ(game.energy(), "精力100/100");
    EXPECT_TRUE(game.button("dice_btn").interactable());
    EXPECT_TRUE(game.object(GetParam().panel).active());
}

TEST_P(EveryPanel, PressesDoNotReachTheBoardOrTheMenu) {
    open();
    game.click("dice_btn");
    game.harness.frames(120);
    EXPECT_EQ(game.energy(), "精力100/100");
    for (const char* name :
         {"dice_btn", "talent_but", "objects_but", "cards_but", "settings_but"}) {
        EXPECT_FALSE(game.button(name).press()) << name;
    }
    EXPECT_EQ(game.harness.world().topModal(), game.object(GetParam().panel).getComponent<Modal>())
        << "panels do not stack from under the backdrop";
}

TEST_P(EveryPanel, EscapeClosesItAndGivesTheBoardBack) {
    open();
    game.key(Key::Escape);
    EXPECT_FALSE(game.object(GetParam().panel).active());
    // A nested panel hands the keys to the one it was opened from.
    while (game.harness.world().topModal() != nullptr) {
        game.key(Key::Escape);
    }
    game.key(Key::Space);
    EXPECT_EQ(game.energy(), "精力99/100");
}

INSTANTIATE_TEST_SUITE_P(
    GameScreen, EveryPanel,
    ::testing::Values(PanelCase{"Settings", {"settings_but"}, "settings_panel"},
                      PanelCase{
                          "NewGameQuestion", {"settings_but", "newgame_but"}, "newgame_confirm"},
                      PanelCase{"Skills", {"talent_but"}, "talents_panel"},
                      PanelCase{"Artifacts", {"objects_but"}, "objects_panel"},
                      PanelCase{"Cards", {"cards_but"}, "cards_panel"},
                      PanelCase{"Awakening", {"wakeup_but"}, "wakeup_panel"},
                      PanelCase{"LifeTree", {"life_but"}, "life_panel"},
                      PanelCase{"Missions", {"missions_but"}, "missions_panel"},
                      PanelCase{"Summon", {"summon_but"}, "summon_panel"},
                      PanelCase{"CardShop", {"cardshop_but"}, "cardshop_panel"},
                      PanelCase{"DiamondShop", {"shop_but"}, "shop_panel"}),
    caseName);

TEST(GameScreenPanelsEscape, TheNewGameQuestionAnswersNoAndKeepsTheSave) {
    FullGameScreen game;
    game.click("settings_but");
    game.click("newgame_but");
    game.key(Key::Escape);
    EXPECT_FALSE(game.object("newgame_confirm").active());
    EXPECT_TRUE(game.object("settings_panel").active());
    game.key(Key::Escape);
    EXPECT_FALSE(game.object("settings_panel").active());
    EXPECT_EQ(game.energy(), "精力100/100");
}

}  // namespace

namespace {

// The battlefield opens only on a summoned monster, so it gets its own walk to the panel.
TEST(GameScreenPanelsBattlefield, TheFieldTakesTheKeysAndEscapeGivesTheBoardBack) {
    FullGameScreen game;
    game.harness.root().findComponent<NetWorkTime>()->time = DateTime(2027, 1, 5, 8, 0, 0);
    WarcraftCardData& cards = *game.harness.root().findComponent<WarcraftCardData>();
    for (int index = 0; index < WarcraftCardData::kCardCount; ++index) {
        cards.setCard(index, 5);
    }
    game.click("summon_but");
    game.click("warcraft_item_1_btn");
    ASSERT_TRUE(game.object("battlefield_panel").active());
    ASSERT_EQ(game.harness.world().topModal(),
              game.object("battlefield_panel").getComponent<Modal>());

    game.key(Key::Space);
    game.harness.frames(120);
    EXPECT_EQ(game.energy(), "精力100/100");
    EXPECT_FALSE(game.button("dice_btn").press());
    game.key(Key::Escape);
    EXPECT_EQ(game.harness.world().topModal(), nullptr);
    game.key(Key::Space);
    EXPECT_EQ(game.energy(), "精力99/100");
}

}  // namespace

namespace {

struct ServicePanelCase {
    std::string label;
    std::string opener;
    std::string panel;
};

class EveryServicePanel : public ::testing::TestWithParam<ServicePanelCase> {};

// The video and developer panels come with the simulated services.
TEST_P(EveryServicePanel, TakesTheKeysAndPressesAndEscapeGivesTheBoardBack) {
    FullGameScreen game(Store::inMemory(), true);
    game.click(GetParam().opener);
    ASSERT_TRUE(game.object(GetParam().panel).active());
    game.key(Key::Space);
    game.key(Key::Digit1);
    game.harness.frames(120);
    EXPECT_EQ(game.energy(), "精力100/100");
    EXPECT_FALSE(game.button("dice_btn").press());
    EXPECT_FALSE(game.button("settings_but").press());
    game.key(Key::Escape);
    EXPECT_FALSE(game.object(GetParam().panel).active());
    EXPECT_EQ(game.harness.world().topModal(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GameScreen, EveryServicePanel,
                         ::testing::Values(ServicePanelCase{"Video", "video_but", "video_panel"},
                                           ServicePanelCase{"Developer", "test_but", "test_panel"}),
                         [](const ::testing::TestParamInfo<ServicePanelCase>& info) {
                             return info.param.label;
                         });

}  // namespace
