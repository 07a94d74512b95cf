#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "game/LoadingScreen.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "support/FullGameScreen.h"
#include "support/Harness.h"
#include "tables/GameTables.h"
#include "ui/FirstStartHint.h"
#include "ui/MessagePlace.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenRegistry.h"

namespace {

// Each layout at the design screens it is built on: landscape's one, upright's from the
// squattest window (900 high) to a tall phone's, and wide's at 844 x 390 and on a window
// too narrow for 480 units of height.
struct Built {
    const char* layout;
    Vec2 screen;
};
const Built kBuilds[] = {{"landscape", ScreenLayout::kLandscapeScreen},
                         {"upright", {480, 900}},
                         {"upright", {480, 1039}},
                         {"upright", {480, 1070}},
                         {"wide", {1039, 480}},
                         {"wide", {920, 552}}};

// A thumb's 44 CSS px at 0.75 CSS px a design unit (a phone 360 px across, held upright
// or sideways), and the smallest text that reads at arm's length on a panel there.
constexpr float kTouchable = 59;
constexpr float kReadable = 16;

// The boxes of the monsters' panels, each with every piece inside it.
const char* const kBoxes[] = {"first_hint", "cardshop_panel_box", "cards_panel_box",
                              "summon_panel_box", "battlefield_panel_box"};

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kRounding = 0.01f;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.x + inner.w <= outer.x + outer.w + kRounding &&
           inner.y + inner.h <= outer.y + outer.h + kRounding;
}

bool apart(const Rect& a, const Rect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

void collect(const Object& object, std::vector<const Object*>& found) {
    for (const auto& child : object.children()) {
        found.push_back(child.get());
        collect(*child, found);
    }
}

class PanelPlacements : public ::testing::TestWithParam<Built> {
protected:
    void SetUp() override { ScreenLayout::use(GetParam().layout, GetParam().screen); }
    void TearDown() override { ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen); }
    // The layouts of a phone, read a thumb's length away.
    bool phone() const { return std::string(GetParam().layout) != "landscape"; }
};

TEST(PanelPlacementsBuilds, EveryLayoutIsChecked) {
    for (const auto& [name, layout] : GameTables::instance().layouts) {
        bool checked = false;
        for (const Built& built : kBuilds) {
            checked = checked || name == built.layout;
        }
        EXPECT_TRUE(checked) << "the layout " << name << " is built by no case here";
    }
}

// Inside the screen, every piece inside its parent, no two buttons over each other, and
// on a phone: every button a thumb's size and every text readable.
TEST_P(PanelPlacements, EveryPieceLiesInItsBoxAndNoButtonCoversAnother) {
    FullGameScreen game;
    const Vec2 screen = GetParam().screen;
    for (const char* boxName : kBoxes) {
        SCOPED_TRACE(boxName);
        const Object& box = game.object(boxName);
        EXPECT_TRUE(inside(box.worldRect(), {0, 0, screen.x, screen.y}));
        std::vector<const Object*> pieces;
        collect(box, pieces);
        std::vector<const Object*> buttons;
        for (const Object* piece : pieces) {
            SCOPED_TRACE(piece->name());
            EXPECT_TRUE(inside(piece->worldRect(), piece->parent()->worldRect()))
                << "outside " << piece->parent()->name();
            if (piece->getComponent<Button>() != nullptr) {
                buttons.push_back(piece);
                if (phone()) {
                    EXPECT_GE(piece->size().x, kTouchable);
                    EXPECT_GE(piece->size().y, kTouchable);
                }
            }
            const Label* label = piece->getComponent<Label>();
            if (phone() && label != nullptr) {
                EXPECT_GE(label->style().fontSize, kReadable);
            }
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_TRUE(apart(buttons[i]->worldRect(), buttons[j]->worldRect()))
                    << buttons[i]->name() << " overlaps " << buttons[j]->name();
            }
        }
    }
}

// The messages a press brings show beside the panel's box, never over it, on the screen
// and under the status bar; on the board they keep clear of the status bar too.
TEST_P(PanelPlacements, TheMessageBandLiesBesideEachBoxOnTheScreen) {
    FullGameScreen game;
    const Vec2 screen = GetParam().screen;
    const Rect bar = game.object("status_bar").worldRect();
    const Rect free{0, bar.y + bar.h, screen.x, screen.y - bar.y - bar.h};
    EXPECT_TRUE(inside(game.object("msg_parent").worldRect(), free)) << "on the board";
    const ScreenRegistry& registry = *game.harness.root().findComponent<ScreenRegistry>();
    FloatingMessages::configure(registry.standardMessage, registry.messageParent,
                                registry.warningMessage);
    FloatingMessages::show("升级成功");
    FloatingMessages::configure(nullptr, nullptr);
    game.harness.frames(2);
    const Object& band = game.object("msg_parent");
    ASSERT_FALSE(band.children().empty());
    for (const auto& message : band.children()) {
        EXPECT_TRUE(inside(message->worldRect(), band.worldRect())) << "a message on the board";
    }
    for (const char* boxName : kBoxes) {
        Object& box = game.object(boxName);
        Object& panel = *box.parent();
        if (panel.name() == "first_hint" || box.name() == "first_hint") {
            continue;  // not a panel: the board plays on around it
        }
        panel.setActive(true);
        game.harness.frames(2);
        const Rect band = game.object("msg_parent").worldRect();
        EXPECT_TRUE(apart(band, box.worldRect())) << boxName;
        EXPECT_TRUE(inside(band, {0, 0, screen.x, screen.y})) << boxName;
        EXPECT_GE(band.h, MessagePlace::kMessageHeight) << boxName;
        panel.setActive(false);
        game.harness.frames(2);
    }
}

// Every tip of the menu and of the settings button shows whole on the screen, beside its
// button, in text that reads on the layout.
TEST_P(PanelPlacements, EveryTooltipLiesOnTheScreenBesideItsButton) {
    FullGameScreen game;
    game.click("first_hint_skip");
    const Vec2 screen = GetParam().screen;
    std::vector<const Object*> tipped;
    for (const auto& entry : game.object("menu").children()) {
        tipped.push_back(entry.get());
    }
    tipped.push_back(&game.object("settings_but"));
    for (const Object* button : tipped) {
        SCOPED_TRACE(button->name());
        const Rect over = button->worldRect();
        game.harness.frame(1.0 / 60, {{InputEvent::Kind::PointerMove,
                                       {over.x + over.w / 2, over.y + over.h / 2}}});
        const Object& bubble = game.object("tooltip");
        ASSERT_TRUE(bubble.activeInHierarchy());
        EXPECT_TRUE(inside(bubble.worldRect(), {0, 0, screen.x, screen.y}));
        EXPECT_TRUE(apart(bubble.worldRect(), over));
        EXPECT_TRUE(inside(game.object("tooltip_txt").worldRect(), bubble.worldRect()));
        if (phone()) {
            EXPECT_GE(game.object("tooltip_txt").getComponent<Label>()->style().fontSize,
                      kReadable);
        }
        game.harness.frame(1.0 / 60, {{InputEvent::Kind::PointerMove, {-10, -10}}});
    }
}

// A change of each value floats from it inside the screen, in text that reads there.
TEST_P(PanelPlacements, EveryStatusFloatLiesOnTheScreen) {
    FullGameScreen game;
    const Vec2 screen = GetParam().screen;
    HeroRecord& record = *game.object("status_bar").getComponent<HeroRecord>();
    record.setMoney(record.money() + 1234567);
    record.setDiamonds(record.diamonds() + 5);
    record.setFame(record.fame() + 50);
    record.setCommonMaterials(record.commonMaterials() + 1234567);
    record.setRareMaterials(record.rareMaterials() + 1234567);
    record.setEnergy(record.energy() - 1);
    game.harness.frames(1);
    int floats = 0;
    for (const auto& shown : game.object("status_deltas").children()) {
        ++floats;
        EXPECT_TRUE(inside(shown->worldRect(), {0, 0, screen.x, screen.y}))
            << shown->children().front()->getComponent<Label>()->text();
        const Label& text = *shown->children().front()->getComponent<Label>();
        if (phone()) {
            EXPECT_GE(text.style().fontSize, kReadable);
        }
    }
    EXPECT_EQ(floats, 6);
}

// Every piece of the loading screen stands where its layout says, inside the screen, in
// text that reads there.
TEST_P(PanelPlacements, TheLoadingScreenStandsWhereItsLayoutSays) {
    Harness harness;
    Rng rng{1};
    ManualDeviceClock clock;
    SilentAudio audio;
    GameServices services{harness.store(), rng, clock, harness.screens(), audio, nullptr, "", {}};
    LoadingScreen screen(services);
    screen.buildStep(0, harness.world());
    const Vec2 size = GetParam().screen;
    const LayoutTable& layout = GameTables::instance().layouts.at(GetParam().layout);
    int pieces = 0;
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        if (layout.rowFiles[i].filename() != "loading.tsv") {
            continue;
        }
        ++pieces;
        const PlacementRow& row = layout.rows[i];
        SCOPED_TRACE(row.name);
        const Object* piece = harness.root().find(row.name);
        ASSERT_NE(piece, nullptr) << "the loading screen has no such piece";
        const bool onRoot = piece->parent() == &harness.root();
        const Rect parent = onRoot ? Rect{0, 0, size.x, size.y} : piece->parent()->worldRect();
        const Rect expected = ScreenLayout::placeIn(row.name, parent);
        const Rect at = piece->worldRect();
        EXPECT_EQ(at.x, expected.x);
        EXPECT_EQ(at.y, expected.y);
        EXPECT_EQ(at.w, expected.w);
        EXPECT_EQ(at.h, expected.h);
        EXPECT_TRUE(inside(at, {0, 0, size.x, size.y}));
        const Label* label = piece->getComponent<Label>();
        if (phone() && label != nullptr) {
            EXPECT_GE(label->style().fontSize, kReadable);
        }
    }
    EXPECT_EQ(pieces, 6);
}

// The hint's box, at each of its steps, leaves the band of messages on the board free.
TEST_P(PanelPlacements, NoStepOfTheHintCoversTheMessageBand) {
    FullGameScreen game;
    const Rect band = game.object("msg_parent").worldRect();
    for (std::size_t step = 0; step < FirstStartHint::kStepCount; ++step) {
        EXPECT_TRUE(apart(FirstStartHint::boxOf(step), band)) << "step " << step + 1;
    }
}

// A spot is a place a piece moves to: the hint's box stands on each in turn.
TEST_P(PanelPlacements, EverySpotLiesInsideTheScreen) {
    const Vec2 screen = GetParam().screen;
    for (const PlacementRow& row : GameTables::instance().layouts.at(GetParam().layout).rows) {
        if (row.name.ends_with("_spot")) {
            EXPECT_TRUE(inside(ScreenLayout::place(row.name), {0, 0, screen.x, screen.y}))
                << row.name;
        }
    }
}

std::string buildName(const ::testing::TestParamInfo<Built>& info) {
    return std::string(info.param.layout) + std::to_string(static_cast<int>(info.param.screen.y));
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, PanelPlacements, ::testing::ValuesIn(kBuilds), buildName);

}  // namespace
