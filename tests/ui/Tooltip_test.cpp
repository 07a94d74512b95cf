#include "ui/Tooltip.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "support/FullGameScreen.h"

namespace {

void pointAt(FullGameScreen& game, const std::string& name) {
    game.harness.frame(1.0 / 60, {{InputEvent::Kind::PointerMove, game.centreOf(name)}});
}

bool bubbleShown(FullGameScreen& game) {
    return game.object("tooltip").activeInHierarchy();
}

struct PressCase {
    const char* label;
    const char* button;
    // Empty: pressed with the pointer.
    std::vector<Key> keys;
    // The panel the press opens, or empty for a button that opens none.
    const char* panel;
};

void PrintTo(const PressCase& press, std::ostream* out) {
    *out << press.label;
}

class TooltipPressed : public ::testing::TestWithParam<PressCase> {};

// A tooltip left standing after its button was pressed hid what the press opened (the
// shop's 投资礼包 购买, the card shop's prices, on touch screens the card panel).
TEST_P(TooltipPressed, ThePressClosesItAndNothingDrawsItOverTheOpenPanel) {
    const PressCase& c = GetParam();
    FullGameScreen game(Store::inMemory(), true);
    game.click("first_hint_skip");
    pointAt(game, c.button);
    ASSERT_TRUE(bubbleShown(game)) << "resting on " << c.button << " shows its tooltip";
    if (c.keys.empty()) {
        game.click(c.button);
    } else {
        for (Key key : c.keys) {
            game.key(key);
        }
    }
    game.harness.frame();
    EXPECT_FALSE(bubbleShown(game));
    if (*c.panel != '\0') {
        ASSERT_TRUE(game.object(c.panel).activeInHierarchy()) << c.panel;
        // The pointer moves on inside the panel and back over where the button lies.
        pointAt(game, c.button);
        game.harness.frames(3);
        EXPECT_FALSE(bubbleShown(game)) << "no tooltip over an open panel";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, TooltipPressed,
    ::testing::Values(PressCase{"ShopByPointer", "shop_but", {}, "shop_panel"},
                      PressCase{"ShopByKey", "shop_but", {Key::S}, "shop_panel"},
                      PressCase{"CardShopByPointer", "cardshop_but", {}, "cardshop_panel"},
                      PressCase{"CardsByKey", "cards_but", {Key::K}, "cards_panel"},
                      PressCase{"Dice", "dice_btn", {}, ""}),
    [](const auto& info) { return std::string(info.param.label); });

// On a touch screen a tap on the dice leaves the pointer there; the next tap, on 卡牌,
// first moves it over that button, then opens the card panel.
TEST(Tooltip, ATapThatOpensAPanelLeavesNoBubbleOverIt) {
    FullGameScreen game(Store::inMemory(), true);
    game.click("first_hint_skip");
    pointAt(game, "dice_btn");
    game.click("dice_btn");
    game.harness.frames(60 * 5);
    pointAt(game, "cards_but");
    game.click("cards_but");
    game.harness.frame();
    ASSERT_TRUE(game.object("cards_panel").activeInHierarchy());
    EXPECT_FALSE(bubbleShown(game));
}

}  // namespace
