#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "support/FullGameScreen.h"
#include "ui/LayoutChoice.h"
#include "ui/ScreenLayout.h"

namespace {

// The panels whose pieces the layout data places, each with every modal box inside it.
const std::vector<std::string> kPanels = {
    "settings_panel", "shop_panel",   "video_panel",   "die_panel",     "life_panel",
    "missions_panel", "wakeup_panel", "talents_panel", "objects_panel", "test_panel"};

struct LayoutCase {
    std::string layout;
    Vec2 screen;
    // The least a pressable thing may measure each way, in design units.
    float smallestPress;
    // The most a panel's box may measure from top to bottom.
    float tallestBox;
    // The least size of a panel's text, in design units.
    float smallestText;
};

// Upright from the squattest screen it takes (480 x 900) to a tall phone's (412 x 915);
// wide at 844 x 390 and on a window too narrow for 480 units of height.
const std::vector<LayoutCase> kCases = {
    {"landscape", ScreenLayout::kLandscapeScreen, 0, 640, 0},
    {"upright", {480, 900}, 59, 880, 16},
    {"upright", {480, 1039}, 59, 880, 16},
    {"upright", {480, 1066}, 59, 880, 16},
    {"wide", {1039, 480}, 59, 472, 16},
    {"wide", {LayoutChoice::kWideLeastWidth, 552}, 59, 472, 16},
};

void PrintTo(const LayoutCase& layoutCase, std::ostream* out) {
    *out << layoutCase.layout << " on " << layoutCase.screen.x << " x " << layoutCase.screen.y;
}

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What one modal box holds: its buttons and its texts, not those of a box over it.
struct BoxPieces {
    const Object* box = nullptr;
    std::vector<const Object*> buttons;
    std::vector<const Object*> texts;
};

void collect(const Object& object, BoxPieces& pieces, std::vector<BoxPieces>& boxes) {
    for (const auto& child : object.children()) {
        if (child->getComponent<Modal>() != nullptr) {
            BoxPieces nested;
            nested.box = child->find(child->name() + "_box");
            collect(*nested.box, nested, boxes);
            boxes.push_back(nested);
            continue;
        }
        if (child->getComponent<Button>() != nullptr) {
            pieces.buttons.push_back(child.get());
        } else if (child->getComponent<Label>() != nullptr) {
            pieces.texts.push_back(child.get());
        }
        collect(*child, pieces, boxes);
    }
}

std::vector<BoxPieces> boxesOf(Object& panel) {
    std::vector<BoxPieces> boxes;
    BoxPieces own;
    own.box = panel.find(panel.name() + "_box");
    collect(*own.box, own, boxes);
    boxes.push_back(own);
    return boxes;
}

class PanelLayoutRules : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override { ScreenLayout::use(GetParam().layout, GetParam().screen); }
    void TearDown() override { ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen); }
};

TEST_P(PanelLayoutRules, EveryPieceOfAPanelLiesInsideItsBoxAndTheBoxOnTheScreen) {
    FullGameScreen game(Store::inMemory(), true);
    const Rect screen{0, 0, GetParam().screen.x, GetParam().screen.y};
    for (const std::string& panel : kPanels) {
        for (const BoxPieces& pieces : boxesOf(game.object(panel))) {
            const Rect box = pieces.box->worldRect();
            EXPECT_TRUE(inside(box, screen)) << pieces.box->name();
            EXPECT_LE(box.h, GetParam().tallestBox) << pieces.box->name();
            for (const auto* group : {&pieces.buttons, &pieces.texts}) {
                for (const Object* piece : *group) {
                    EXPECT_TRUE(inside(piece->worldRect(), box))
                        << piece->name() << " outside " << pieces.box->name();
                }
            }
        }
    }
}

TEST_P(PanelLayoutRules, NoTwoButtonsOfABoxOverlapAndEachIsLargeEnoughToPress) {
    FullGameScreen game(Store::inMemory(), true);
    for (const std::string& panel : kPanels) {
        for (const BoxPieces& pieces : boxesOf(game.object(panel))) {
            const auto& buttons = pieces.buttons;
            for (std::size_t a = 0; a < buttons.size(); ++a) {
                const Rect rect = buttons[a]->worldRect();
                EXPECT_GE(rect.w, GetParam().smallestPress) << buttons[a]->name();
                EXPECT_GE(rect.h, GetParam().smallestPress) << buttons[a]->name();
                for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                    // Two buttons that never show together stand in one place.
                    const Rect other = buttons[b]->worldRect();
                    const bool onePlace = rect.x == other.x && rect.y == other.y &&
                                          rect.w == other.w && rect.h == other.h;
                    EXPECT_TRUE(onePlace || !overlap(rect, other))
                        << buttons[a]->name() << " and " << buttons[b]->name();
                }
            }
        }
    }
}

// Measured with the headless estimate (Chinese one font size wide): each text the panels
// are built with fits its label, wrapped where the label wraps, at a size the layout's
// screen lets a player read.
TEST_P(PanelLayoutRules, EveryTextFitsItsLabelAtAReadableSize) {
    FullGameScreen game(Store::inMemory(), true);
    const EstimateTextMeasurer measurer;
    for (const std::string& panel : kPanels) {
        for (const BoxPieces& pieces : boxesOf(game.object(panel))) {
            for (const auto* group : {&pieces.buttons, &pieces.texts}) {
                for (const Object* piece : *group) {
                    std::vector<const Label*> labels = {piece->getComponent<Label>()};
                    for (const auto& child : piece->children()) {
                        labels.push_back(child->getComponent<Label>());
                    }
                    for (const Label* label : labels) {
                        if (label == nullptr) {
                            continue;
                        }
                        const Vec2 room = label->object().size();
                        const Vec2 text = measurer.measure(label->text(), label->style(), room.x);
                        EXPECT_LE(text.x, room.x)
                            << label->object().name() << ": " << label->text();
                        EXPECT_LE(text.y, room.y)
                            << label->object().name() << ": " << label->text();
                        EXPECT_GE(label->style().fontSize, GetParam().smallestText)
                            << label->object().name();
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, PanelLayoutRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return info.param.layout + "_" +
                                    std::to_string(static_cast<int>(info.param.screen.y));
                         });

}  // namespace
