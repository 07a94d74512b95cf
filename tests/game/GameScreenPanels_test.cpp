/*
 * Opens the panels of the whole game screen by pressing their buttons and checks who gets the
 * input: while a panel is up the board sees neither keys nor presses, and Escape hands the board
 * back. Energy is the probe for this. One roll by Space turns 100/100 into 99/100, so an unchanged
 * text means no roll and 99 means the board answers again, while topModal tells which panel holds
 * the input. The last fixture loses a fight with a panel already open and also compares draw
 * order, since the panel that takes the input must be the one seen on top.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Dice.h"
#include "board/Square.h"
#include "death/ReviveByWaiting.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/widgets/Button.h"
#include "events/EventEngine.h"
#include "hero/HeroRecord.h"
#include "monsters/MonsterCards.h"
#include "support/FullGameScreen.h"
#include "time/NetworkClock.h"

namespace {

// One panel and the way to it, shared by the tests of an open panel and those of a death over it.
struct PanelCase {
    // Becomes the tail of the test's name, so it must be unique within its list and hold only
    // letters, digits and underscores, as GoogleTest demands.
    std::string label;
    // Buttons pressed, in order, to open the panel.
    std::vector<std::string> openers;
    // The object that must be active, and hold the topmost modal, once the last opener is pressed.
    std::string panel;
};

// Names a case by its label instead of its index: the first case runs as
// GameScreen/EveryPanel.EscapeClosesItAndGivesTheBoardBack/Settings, which stays the same when the
// list is reordered.
std::string caseName(const ::testing::TestParamInfo<PanelCase>& info) {
    return info.param.label;
}

class EveryPanel : public ::testing::TestWithParam<PanelCase> {
protected:
    // Presses the openers in order, since a later button may sit on the panel an earlier one
    // opened: newgame_but is reached through settings_but. Being active is not enough, so the
    // panel must also be the top modal before a test sends it any input.
    void open() {
        for (const std::string& opener : GetParam().openers) {
            game.click(opener);
        }
        ASSERT_TRUE(game.object(GetParam().panel).active());
        ASSERT_EQ(game.harness.world().topModal(),
                  game.object(GetParam().panel).getComponent<Modal>());
    }

    // GoogleTest makes a new fixture for each test and case, so each starts at full energy with no
    // panel open.
    FullGameScreen game;
};

// Space, Enter and 1 are the keys under test. The 120 frames give a roll time to show its effect
// before the energy is read. The dice button remains interactable throughout, so it is the open
// panel that holds the keys back and not a disabled button.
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
    // press() returns whether the button took the press. Each of these must refuse, even the one
    // that opened the panel now showing.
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
        // For NewGameQuestion the first Escape closes the question and this one closes the
        // settings beneath it. The loop ends only because each of these panels yields to Escape;
        // one that ignored the key would keep it running forever.
        game.key(Key::Escape);
    }
    game.key(Key::Space);
    EXPECT_EQ(game.energy(), "精力99/100");
}

// Every panel the menu opens, with the buttons that open it.
const std::vector<PanelCase> kMenuPanels = {
    {"Settings", {"settings_but"}, "settings_panel"},
    {"NewGameQuestion", {"settings_but", "newgame_but"}, "newgame_confirm"},
    {"Skills", {"talent_but"}, "talents_panel"},
    {"Artifacts", {"objects_but"}, "objects_panel"},
    {"Cards", {"cards_but"}, "cards_panel"},
    {"Awakening", {"wakeup_but"}, "wakeup_panel"},
    {"LifeTree", {"life_but"}, "life_panel"},
    {"Missions", {"missions_but"}, "missions_panel"},
    {"Summon", {"summon_but"}, "summon_panel"},
    {"CardShop", {"cardshop_but"}, "cardshop_panel"},
    {"DiamondShop", {"shop_but"}, "shop_panel"},
};

// The menu's panels and those opened another way or on the simulated services.
std::vector<PanelCase> everyPanel() {
    // Works on a copy, so kMenuPanels keeps to panels that open on a plain new game. The three
    // added here need more: the battlefield needs the cards and clock that DeathOverEveryPanel
    // prepares, the video and developer panels need the simulated services.
    std::vector<PanelCase> panels = kMenuPanels;
    panels.push_back({"Battlefield", {"summon_but", "warcraft_item_1_btn"}, "battlefield_panel"});
    panels.push_back({"Video", {"video_but"}, "video_panel"});
    panels.push_back({"Developer", {"test_but"}, "test_panel"});
    return panels;
}

INSTANTIATE_TEST_SUITE_P(GameScreen, EveryPanel, ::testing::ValuesIn(kMenuPanels), caseName);

// Two panels are open, so it takes two Escapes: the first closes only the question and leaves the
// settings active, the second closes the settings.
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
    // The time and the cards are set before the clicks, because the second click must find a
    // monster it can summon.
    game.harness.root().findComponent<NetworkClock>()->setTime(DateTime(2027, 1, 5, 8, 0, 0));
    MonsterCards& cards = *game.harness.root().findComponent<MonsterCards>();
    for (int index = 0; index < MonsterCards::kCardCount; ++index) {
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
    // A single Escape leaves no modal at all, so the summon panel used on the way in does not wait
    // beneath the battlefield.
    EXPECT_EQ(game.harness.world().topModal(), nullptr);
    game.key(Key::Space);
    EXPECT_EQ(game.energy(), "精力99/100");
}

}  // namespace

namespace {

// Holds one opener instead of a list, as a single press from the board opens either panel.
struct ServicePanelCase {
    std::string label;
    std::string opener;
    std::string panel;
};

// Carries no game of its own; the test builds one with the services switched on.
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
                             // Does the work of caseName, which cannot serve here because it takes
                             // the info of a PanelCase.
                             return info.param.label;
                         });

}  // namespace

namespace {

// The menu can be pressed during a walk, so a fight can be lost with any panel open.
class DeathOverEveryPanel : public ::testing::TestWithParam<PanelCase> {
protected:
    // Prepares what any case may need before its panel opens: cards for the battlefield's summon,
    // fame to pay for a revival and a stored wait of 60 for the countdown.
    DeathOverEveryPanel() {
        // Both clocks on one scale, as the countdown compares them.
        const DateTime morning(2027, 1, 5, 8, 0, 0);
        game.deviceClock().set(morning.withKind(DateTimeKind::Local), 8 * 3600);
        game.harness.root().findComponent<NetworkClock>()->setTime(morning);
        MonsterCards& cards = *game.harness.root().findComponent<MonsterCards>();
        for (int index = 0; index < MonsterCards::kCardCount; ++index) {
            cards.setCard(index, 5);
        }
        record().setLevel(10);
        record().setFame(3);
        game.harness.store().setInt(ReviveByWaiting::kNeedTimeKey, 60);
    }

    HeroRecord& record() { return *game.harness.root().findComponent<HeroRecord>(); }

    // A lost fight, ended as the battle handler ends one.
    void loseAFight() {
        // The handler's story text carries the {处理死亡} token, which brings on the death. Row 1 is
        // forced only for the arrival and put back to 0 straight after it, so later events are not
        // bound to it. The closing frame lets the death panel come up before the caller looks for
        // it.
        EventEngine& control = *game.harness.root().findComponent<EventEngine>();
        control.addHandler("eventBattle", [&control] {
            control.setStoryText("你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}");
        });
        control.setForcedEventRow(1);
        game.harness.root().findComponent<Dice>()->hold();
        control.onArrival(monsterSquare());
        control.setForcedEventRow(0);
        game.harness.frame();
    }
    // Returns the first square of type 副本. Names without an object or without a Square are passed
    // over, and finding none throws, which fails the test at once.
    Square& monsterSquare() {
        for (int i = 0; i <= Square::kSquareCount; ++i) {
            Object* found = game.harness.root().find(Square::objectName(i));
            Square* currentSquare = found != nullptr ? found->getComponent<Square>() : nullptr;
            if (currentSquare != nullptr && currentSquare->type() == "副本") {
                return *currentSquare;
            }
        }
        throw std::runtime_error("no monster square");
    }
    // Objects are drawn in depth-first order, so the later one is drawn over the other.
    int drawIndex(const Object& target) {
        // Numbers the tree parent first: the root is 0, its first child 1, that child's own child
        // 2, the root's second child 3. Hidden objects are counted too, so showing or hiding a
        // panel does not shift the numbers. A target outside the tree gives -1.
        int index = 0;
        int found = -1;
        std::function<void(const Object&)> visit = [&](const Object& node) {
            if (&node == &target) {
                found = index;
            }
            ++index;
            for (const auto& child : node.children()) {
                visit(*child);
            }
        };
        visit(game.harness.root());
        return found;
    }

    FullGameScreen game{Store::inMemory(), true};
};

TEST_P(DeathOverEveryPanel, TheDeathPanelTakesTheInputAndIsDrawnOverIt) {
    for (const std::string& opener : GetParam().openers) {
        game.click(opener);
    }
    Object& open = game.object(GetParam().panel);
    ASSERT_TRUE(open.activeInHierarchy());

    loseAFight();
    Object& death = game.object("die_panel");
    ASSERT_TRUE(death.activeInHierarchy());
    EXPECT_EQ(game.harness.world().topModal(), death.getComponent<Modal>());
    EXPECT_GT(drawIndex(death), drawIndex(open)) << "the countdown and the payments are seen";
    EXPECT_TRUE(game.object("needTimeToRetire_txt").activeInHierarchy());

    game.key(Key::Escape);
    EXPECT_TRUE(death.active()) << "only a way back closes the death panel";
    EXPECT_TRUE(open.active());
    // The payment costs one fame, so the 3 set in the constructor become 2. A press caught by the
    // covered panel would leave it at 3.
    game.click("powerToRetire_but");
    EXPECT_FALSE(death.active()) << "the press reached the payment drawn on top";
    EXPECT_EQ(record().fame(), 2);

    EXPECT_TRUE(open.active()) << "the panel it covered is back";
    // Runs only after the death panel is gone: that panel ignores Escape, so the loop would not
    // end with it on top.
    while (game.harness.world().topModal() != nullptr) {
        game.key(Key::Escape);
    }
    EXPECT_FALSE(open.active());
}

// The payment sheet is the purchase service's own, drawn over every panel: it keeps the
// input until it is answered, then the death panel has it.
TEST_F(DeathOverEveryPanel, APaymentSheetOpenAtTheDeathIsAnsweredFirst) {
    // A TEST_F on this fixture runs once and has no parameter, so nothing here may call
    // GetParam().
    game.click("shop_but");
    game.click("shop_buy_diamonds_60");
    Object& sheet = game.object(SimulatedPurchaseService::kSheet);
    ASSERT_TRUE(sheet.activeInHierarchy());

    loseAFight();
    Object& death = game.object("die_panel");
    ASSERT_TRUE(death.activeInHierarchy());
    EXPECT_EQ(game.harness.world().topModal(), sheet.getComponent<Modal>());
    EXPECT_GT(drawIndex(sheet), drawIndex(death));
    game.click(SimulatedPurchaseService::kCancel);
    EXPECT_EQ(game.harness.world().topModal(), death.getComponent<Modal>());
    // Together with the check above, this fixes the drawing order from bottom to top: shop panel,
    // death panel, payment sheet. Input returns through them in the reverse order.
    EXPECT_GT(drawIndex(death), drawIndex(game.object("shop_panel")));
    game.click("powerToRetire_but");
    EXPECT_FALSE(death.active());
    EXPECT_TRUE(game.object("shop_panel").active());
}

// Runs 14 cases: the 11 menu panels and the three that everyPanel adds.
INSTANTIATE_TEST_SUITE_P(GameScreen, DeathOverEveryPanel, ::testing::ValuesIn(everyPanel()),
                         caseName);

}  // namespace
