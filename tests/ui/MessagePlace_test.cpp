#include "ui/MessagePlace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/FloatingMessages.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "support/FullGameScreen.h"
#include "ui/ScreenRegistry.h"

namespace {

// The screen's own message templates and place, as its registry sets them when the
// screen starts (here the world was already running when they were built).
struct ScreenMessages {
    explicit ScreenMessages(FullGameScreen& game) {
        const ScreenRegistry& registry = *game.harness.root().findComponent<ScreenRegistry>();
        FloatingMessages::configure(registry.standardMessage, registry.messageParent,
                                    registry.warningMessage);
    }
    ~ScreenMessages() { FloatingMessages::configure(nullptr, nullptr); }
};

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct PanelCase {
    const char* opener;
    const char* box;
};

// A message shown while a panel is open lies above that panel's box, and stays clear of
// it as it rises: it never covers what it speaks of.
class MessagesAbovePanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(MessagesAbovePanels, AMessageNeverCoversTheOpenBox) {
    FullGameScreen game(Store::inMemory(), true);
    const ScreenMessages messages(game);
    game.click(GetParam().opener);
    game.harness.frame();
    ASSERT_NE(game.harness.root().find(GetParam().box), nullptr) << GetParam().box;
    const Rect box = game.object(GetParam().box).worldRect();
    Object* message = FloatingMessages::showWarning("钻石不够");
    ASSERT_NE(message, nullptr);
    // The warning shows for 1.5 s (90 frames): look at it every 10 frames of its life.
    for (int frame = 0; frame < 80; frame += 10) {
        EXPECT_FALSE(overlaps(message->worldRect(), box))
            << GetParam().box << " frame " << frame << " at y " << message->worldRect().y;
        EXPECT_GE(message->worldRect().y + message->worldRect().h, 0) << "still on screen";
        game.harness.frames(10);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, MessagesAbovePanels,
                         ::testing::Values(PanelCase{"settings_but", "settings_panel_box"},
                                           PanelCase{"talent_but", "talents_panel_box"},
                                           PanelCase{"objects_but", "objects_panel_box"},
                                           PanelCase{"cards_but", "cards_panel_box"},
                                           PanelCase{"wakeup_but", "wakeup_panel_box"},
                                           PanelCase{"life_but", "life_panel_box"},
                                           PanelCase{"missions_but", "missions_panel_box"},
                                           PanelCase{"summon_but", "summon_panel_box"},
                                           PanelCase{"cardshop_but", "cardshop_panel_box"},
                                           PanelCase{"shop_but", "shop_panel_box"},
                                           PanelCase{"video_but", "video_panel_box"},
                                           PanelCase{"test_but", "test_panel_box"}),
                         [](const auto& info) { return std::string(info.param.box); });

TEST(MessagePlace, OnTheBoardAMessageLeavesTheStoryItsChoicesAndTheMenuFree) {
    FullGameScreen game;
    const ScreenMessages messages(game);
    Object* message = FloatingMessages::show("所需材料或金钱不够");
    ASSERT_NE(message, nullptr);
    for (const char* name : {"story_panel", "eventbut1", "menu", "dice_btn", "status_bar"}) {
        EXPECT_FALSE(overlaps(message->worldRect(), game.object(name).worldRect())) << name;
    }
}

TEST(MessagePlace, AMessageFollowsWhenAPanelOpensAndReturnsWhenItCloses) {
    FullGameScreen game;
    const Rect board = game.object("msg_parent").worldRect();
    game.click("shop_but");
    game.harness.frame();
    const Rect above = game.object("msg_parent").worldRect();
    EXPECT_LT(above.y + above.h, game.object("shop_panel_box").worldRect().y);
    game.key(Key::Escape);
    game.harness.frame();
    EXPECT_EQ(game.object("msg_parent").worldRect().y, board.y);
}

}  // namespace
