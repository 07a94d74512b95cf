/*
 * Checks where floating messages appear on the full game screen and what they may cover while they
 * live. A message is shown through static functions that rely on templates and a parent set
 * beforehand, so most cases first point these at the running screen and clear them again at the
 * end. The tests then step the harness frame by frame and compare the messages' rectangles with
 * open panels, the status bar, the banner and each other. The last case compares drawing order
 * instead, with a service overlay between the panels and the messages.
 */
#include "ui/MessagePlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/widgets/Label.h"
#include "game/GameScreen.h"
#include "hero/FloatingMessages.h"
#include "support/FullGameScreen.h"
#include "support/GameWorld.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenRegistry.h"

namespace {

// The screen's own message templates and place, as its registry sets them when the
// screen starts (here the world was already running when they were built).
struct ScreenMessages {
    // Needs a game whose root already carries the registry, since the result of the search is used
    // without a check.
    explicit ScreenMessages(FullGameScreen& game) {
        const ScreenRegistry& registry = *game.harness.root().findComponent<ScreenRegistry>();
        FloatingMessages::configure(registry.standardMessage, registry.messageParent,
                                    registry.warningMessage);
    }
    // The settings are static and would outlive the game's objects. Declaring this after the game
    // makes it go first, so the pointers are cleared while their objects still exist.
    ~ScreenMessages() { FloatingMessages::configure(nullptr, nullptr); }
};

// Edges that only touch do not count: a message ending at y 100 is clear of a box starting at 100.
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

// The box is measured once, after the panel has had a frame to open, and the message is measured
// anew at each sample because it moves. Samples fall on frames 0, 10 and so on to 70, all within
// the 90 the warning lasts, so the pointer is not used after its message has ended.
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

// The box's name becomes the test's name, so it must be unique in the list and hold only letters,
// digits and underscores.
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

// With no panel open the message must miss the pieces the player reads or presses next, the first
// choice button among them.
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
    // Taken before any panel opens, as the place the band has to come back to.
    const Rect board = game.object("msg_parent").worldRect();
    game.click("shop_but");
    game.harness.frame();
    const Rect above = game.object("msg_parent").worldRect();
    // Strictly less: the band must end above the box's top edge, not on it.
    EXPECT_LT(above.y + above.h, game.object("shop_panel_box").worldRect().y);
    game.key(Key::Escape);
    game.harness.frame();
    EXPECT_EQ(game.object("msg_parent").worldRect().y, board.y);
}

}  // namespace

namespace {

// Children that are destroyed or switched off are left out, so the callers measure just the
// messages a player can see at this moment.
std::vector<const Object*> shownMessages(Object& band) {
    std::vector<const Object*> live;
    for (const auto& child : band.children()) {
        if (!child->destroyed() && child->activeInHierarchy()) {
            live.push_back(child.get());
        }
    }
    return live;
}

struct BesideCase {
    const char* opener;
    const char* box;
    // The summon and developer boxes reach into the status bar themselves.
    bool statusBarFree;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter; without
// it the raw bytes, pointers included, would be printed.
void PrintTo(const BesideCase& beside, std::ostream* out) {
    *out << beside.box;
}

class MessagesBesidePanels : public ::testing::TestWithParam<BesideCase> {};

// Three messages at once beside an open panel: none covers the box, another message or
// (where the box leaves it free) the status bar, through their whole lives.
TEST_P(MessagesBesidePanels, MessagesOfOneMomentCoverNeitherTheBoxNorEachOther) {
    FullGameScreen game(Store::inMemory(), true);
    const ScreenMessages messages(game);
    game.click(GetParam().opener);
    game.harness.frame();
    const Rect box = game.object(GetParam().box).worldRect();
    const Rect statusBar = game.object("status_bar").worldRect();
    // All three are asked for before another frame runs, so they compete for the same band at the
    // same moment.
    for (const char* text : {"钻石不够", "精力已满", "购买未完成"}) {
        ASSERT_NE(FloatingMessages::showWarning(text), nullptr);
    }
    Object& band = game.object("msg_parent");
    std::size_t most = 0;
    // 360 frames are 6 s. Three warnings of 90 frames need 270 even if they are shown strictly one
    // after another, so the band has time to empty.
    for (int frame = 0; frame < 6 * 60; frame += 5) {
        const std::vector<const Object*> live = shownMessages(band);
        most = std::max(most, live.size());
        for (std::size_t i = 0; i < live.size(); ++i) {
            const Rect at = live[i]->worldRect();
            EXPECT_FALSE(overlaps(at, box)) << "frame " << frame;
            // Reads as: where the box leaves the status bar free, the message must leave it free
            // too.
            EXPECT_TRUE(!GetParam().statusBarFree || !overlaps(at, statusBar)) << "frame " << frame;
            EXPECT_GE(at.y, 0);
            EXPECT_LE(at.y + at.h, 640);
            // Starting at i + 1 compares each pair once and never a message with itself.
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                EXPECT_FALSE(overlaps(at, live[j]->worldRect())) << "frame " << frame;
            }
        }
        game.harness.frames(5);
    }
    // At least one message must have been seen, or the checks inside the loop would have passed on
    // an empty list.
    EXPECT_GE(most, 1u);
    EXPECT_TRUE(shownMessages(band).empty()) << "every one has shown and gone";
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, MessagesBesidePanels,
                         ::testing::Values(BesideCase{"settings_but", "settings_panel_box", true},
                                           BesideCase{"talent_but", "talents_panel_box", true},
                                           BesideCase{"cards_but", "cards_panel_box", true},
                                           BesideCase{"wakeup_but", "wakeup_panel_box", true},
                                           BesideCase{"life_but", "life_panel_box", true},
                                           BesideCase{"missions_but", "missions_panel_box", true},
                                           BesideCase{"summon_but", "summon_panel_box", false},
                                           BesideCase{"cardshop_but", "cardshop_panel_box", true},
                                           BesideCase{"shop_but", "shop_panel_box", true},
                                           BesideCase{"video_but", "video_panel_box", true},
                                           BesideCase{"test_but", "test_panel_box", false}),
                         [](const auto& info) { return std::string(info.param.box); });

// Moments that bring several messages at once. The first death of a save and the year a
// defeat costs used to lie in one place, rising over the status bar and the clock; a
// level-up's message covered the banner strip.
struct Moment {
    const char* label;
    // Run once, between two frames, on a game at level 10 and year 3.
    std::function<void(GameWorld&)> happen;
    // The exact texts expected, in the order the game reports them.
    std::vector<std::string> told;
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.label;
}

class BoardMessages : public ::testing::TestWithParam<Moment> {};

// The level and year are set and given a frame of their own before the moment happens, so that
// what they bring about is not mixed with it. The messages are compared first; then each frame of
// the next 6 s is checked for overlaps and counted by text.
TEST_P(BoardMessages, TakeTurnsAndCoverNothingTheyShouldNot) {
    GameWorld game;
    game.setClock(GameWorld::start());
    game.record->setLevel(10);
    game.record->setYear(3);
    game.harness.frame();
    GetParam().happen(game);
    game.harness.frame();
    ASSERT_EQ(game.messages(), GetParam().told);
    // The strip the simulated ad service shows: 468 x 22, centred, at the banner's top.
    const Rect banner{(960 - 468) / 2.0f, ScreenLayout::place(SimulatedAdsService::kBannerPlace).y,
                      468, 22};
    std::vector<std::string> covered = {"status_bar", "story_panel", "dice_btn", "menu"};
    for (int i = 1; i <= 6; ++i) {
        covered.push_back("eventbut" + std::to_string(i));
    }
    // Counts the frames each text was visible; a text that never appears reads as 0 and fails the
    // check at the end.
    std::map<std::string, int> framesShown;
    Object& band = game.object("msg_parent");
    // Steps by single frames, unlike the panel test, because the display time is counted here as
    // well.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        const std::vector<const Object*> live = shownMessages(band);
        for (std::size_t i = 0; i < live.size(); ++i) {
            const Rect at = live[i]->worldRect();
            ++framesShown[live[i]->getComponent<FloatingMessages>()->text->text()];
            EXPECT_FALSE(overlaps(at, banner)) << "frame " << frame;
            for (const std::string& name : covered) {
                EXPECT_FALSE(overlaps(at, game.object(name).worldRect()))
                    << name << " frame " << frame;
            }
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                EXPECT_FALSE(overlaps(at, live[j]->worldRect())) << "frame " << frame;
            }
        }
        game.harness.frame();
    }
    for (const std::string& text : GetParam().told) {
        // 1.5 s at 60 frames a second is 90. One frame has already run between the moment and the
        // first count, so 89 are enough.
        EXPECT_GE(framesShown[text], 90 - 1) << text << ": its whole display time";
    }
}

INSTANTIATE_TEST_SUITE_P(
    OneMoment, BoardMessages,
    ::testing::Values(Moment{"FirstDeathAndAYearLost",
                             [](GameWorld& game) {
                                 // The defeat and the lost year fall between the same two frames,
                                 // so both messages are due together. The year was set to 3, which
                                 // is where the second text gets its 3 and 2.
                                 game.loseAFight();
                                 game.record->setYear(2);
                             },
                             {"你倒下了，第一次无需等待，已立即复活", "时光流逝：3年 → 2年"}},
                      Moment{"LevelUpAndARefusal",
                             [](GameWorld& game) {
                                 // Lowering the experience still needed by 1000 takes the hero
                                 // from level 10 to 11. The refusal is expected first in the list,
                                 // although it is asked for after this change.
                                 game.record->setNeedEXP(game.record->needEXP() - 1000);
                                 FloatingMessages::showWarning("钻石不够");
                             },
                             {"钻石不够", "升级！等级11，生命回满"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The first death's message also goes into the story, to be read after it has gone.
TEST(MessagePlace, TheFirstDeathIsToldInTheStoryToo) {
    GameWorld game;
    game.setClock(GameWorld::start());
    game.record->setLevel(10);
    game.loseAFight();
    // Waits 300 frames, 5 s, so the message has left the screen and only the story can still hold
    // its text.
    game.harness.frames(5 * 60);
    EXPECT_TRUE(game.messages().empty());
    EXPECT_NE(game.story().find("你倒下了，第一次无需等待，已立即复活"), std::string::npos)
        << game.story();
}

}  // namespace

namespace {

// Where `object` comes in the drawing of the tree under `root`: parents before their
// children, children in order; later is drawn over earlier.
int drawOrder(const Object& root, const Object& object) {
    // Counts the nodes visited so far. For a root with children A and B, where A has a child C,
    // the numbers are root 0, A 1, C 2, B 3.
    int at = 0;
    // Stays -1 when the object is not under the root, which ranks it before everything that is.
    int found = -1;
    // Held in a std::function because the lambda has to call itself by name.
    const std::function<void(const Object&)> visit = [&](const Object& node) {
        if (&node == &object) {
            found = at;
        }
        ++at;
        for (const auto& child : node.children()) {
            visit(*child);
        }
    };
    visit(root);
    return found;
}

// A video's reward (第1次-->获得钻石7) is reported while its overlay still stands: the
// overlay dimmed it. The overlays now lie over the panels and under the messages.
TEST(MessagePlace, AServicesOverlayLiesOverThePanelsAndUnderTheMessages) {
    FullGameScreen game(Store::inMemory(), true);
    const ScreenMessages messages(game);
    game.click("video_but");
    game.harness.frame();
    // Built while the video panel is open, so the panel, the overlay and the message are all in
    // the tree when their order is compared.
    const ServiceOverlay overlay = ServiceOverlay::build(game.harness.root(), "ad_video",
                                                         {960, 640}, "ad_video_close", "关闭");
    game.harness.frame();
    ASSERT_EQ(game.harness.world().topModal(), &overlay.modal) << "the overlay takes the input";
    Object* reward = FloatingMessages::show("第1次-->获得钻石7");
    ASSERT_NE(reward, nullptr);
    game.harness.frame();
    const Object& root = game.harness.root();
    // Together the two comparisons fix the order from bottom to top: panel, overlay, message.
    EXPECT_GT(drawOrder(root, *reward), drawOrder(root, overlay.panel));
    EXPECT_GT(drawOrder(root, overlay.panel), drawOrder(root, game.object("video_panel")));
    EXPECT_TRUE(reward->activeInHierarchy());
    // Being drawn on top is not enough: the message must also stay clear of the overlay's own box.
    EXPECT_FALSE(overlaps(reward->worldRect(), game.object("ad_video_box").worldRect()));
}

}  // namespace
