// The layout check: at each screen size a player may have and at each text size, the game
// screen is built in the layout its size takes, then the board and every panel are shown in
// turn, and each scene is checked as a player would feel it: every shown text fits its box
// (as the headless runs measure it),
// no two pressable things a press can reach overlap, each of them is at least 44 CSS px
// square on a phone, and nothing stands outside the screen's safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "support/FullGameScreen.h"
#include "tables/GameTables.h"
#include "ui/LayoutChoice.h"
#include "ui/ScreenLayout.h"
#include "ui/ScrollView.h"

namespace {

struct ScreenCase {
    const char* name;
    Vec2 window;  // CSS px for a phone
    Insets safeArea;
    bool phone;
};

// Phones with their notches and home bars (upright and sideways), a tablet upright, a
// small and two desktop windows.
const ScreenCase kScreens[] = {
    {"390x844", {390, 844}, {47, 0, 34, 0}, true},
    {"360x780", {360, 780}, {24, 0, 0, 0}, true},
    {"844x390", {844, 390}, {0, 47, 21, 47}, true},
    {"915x412", {915, 412}, {}, true},
    {"780x360", {780, 360}, {0, 24, 0, 0}, true},
    {"768x1024", {768, 1024}, {}, false},
    {"640x427", {640, 427}, {}, false},
    {"960x640", {960, 640}, {}, false},
    {"1920x1280", {1920, 1280}, {}, false},
};

// The text size setting's store key (percent; absent is 100).
constexpr const char* kTextSizeKey = "TEXT_SIZE";
constexpr int kTextSizes[] = {100, 125, 150};

// The smallest thing a finger presses surely: Apple's and Google's touch target.
constexpr float kLeastTouchCss = 44;
// Rounding in placements: a hair of overlap or overhang is not a fault.
constexpr float kSlack = 0.5f;

// Scenes still in their landscape form on a phone: their problems are printed, not failed,
// until the panel has its form. A scene is "<screen> <scene>"; "*" stands for every screen.
// Every scene has its form now.
const std::set<std::string> kKnownToFail = {};

bool overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.w)) +
           " x " + std::to_string(static_cast<int>(r.h)) + ")";
}

// What one scene breaks, one line a problem.
class SceneCheck {
public:
    SceneCheck(World& world, const LayoutChoice& choice, bool phone)
        : world_(world), choice_(choice), phone_(phone) {}

    std::vector<std::string> run() {
        collectScrolledAway(world_.root());
        walk(world_.root());
        checkPressables();
        return problems_;
    }

private:
    // What a scroll view moves lies partly outside its window by design: its window clips it.
    void collectScrolledAway(const Object& object) {
        if (const auto* scroll = object.getComponent<ScrollView>(); scroll != nullptr) {
            scrolled_.insert(scroll->content);
        }
        for (const auto& child : object.children()) {
            collectScrolledAway(*child);
        }
    }

    void walk(const Object& object) {
        if (!object.activeInHierarchy() || scrolled_.contains(&object)) {
            return;
        }
        if (&object != &world_.root()) {
            checkShown(object);
        }
        for (const auto& child : object.children()) {
            walk(*child);
        }
    }

    bool drawsSomething(const Object& object) const {
        const auto* label = object.getComponent<Label>();
        const auto* image = object.getComponent<Image>();
        return (label != nullptr && !label->text().empty()) || object.getComponent<Button>() ||
               (image != nullptr && (!image->picture().empty() || image->tint().a > 0));
    }

    void checkShown(const Object& object) {
        const Rect at = object.worldRect();
        if (at.w <= 0 || at.h <= 0 || !drawsSomething(object)) {
            return;
        }
        const Vec2 screen = choice_.screen;
        // A backdrop covers the whole screen, its unsafe edges too.
        const bool backdrop =
            at.x <= 0 && at.y <= 0 && at.x + at.w >= screen.x && at.y + at.h >= screen.y;
        const Rect safe = choice_.safeRect();
        if (!backdrop &&
            (at.x < safe.x - kSlack || at.y < safe.y - kSlack ||
             at.x + at.w > safe.x + safe.w + kSlack || at.y + at.h > safe.y + safe.h + kSlack)) {
            problems_.push_back(object.name() + " " + describe(at) +
                                " lies outside the safe area " + describe(safe));
        }
        if (const auto* label = object.getComponent<Label>();
            label != nullptr && !label->text().empty() && !label->autoHeight()) {
            const TextStyle& style = label->style();
            const Vec2 needed = measurer_.measure(label->text(), style, style.wrap ? at.w : 0);
            if (needed.x > at.w + kSlack || needed.y > at.h + kSlack) {
                problems_.push_back(object.name() + " \"" + label->text() + "\" needs " +
                                    std::to_string(needed.x) + " x " + std::to_string(needed.y) +
                                    " in " + describe(at));
            }
        }
    }

    void collectPressables(const Object& object, std::vector<const Object*>& into) const {
        if (!object.activeInHierarchy()) {
            return;
        }
        const auto* button = object.getComponent<Button>();
        if (button != nullptr && button->interactable() && world_.inputReaches(object) &&
            !scrolled_.contains(object.parent())) {
            into.push_back(&object);
        }
        for (const auto& child : object.children()) {
            collectPressables(*child, into);
        }
    }

    void checkPressables() {
        std::vector<const Object*> pressable;
        collectPressables(world_.root(), pressable);
        for (std::size_t a = 0; a < pressable.size(); ++a) {
            const Rect at = pressable[a]->worldRect();
            const float cssWidth = at.w * choice_.scale;
            const float cssHeight = at.h * choice_.scale;
            if (phone_ && (cssWidth < kLeastTouchCss || cssHeight < kLeastTouchCss)) {
                problems_.push_back(pressable[a]->name() + " is " + std::to_string(cssWidth) +
                                    " x " + std::to_string(cssHeight) + " CSS px, under 44");
            }
            for (std::size_t b = a + 1; b < pressable.size(); ++b) {
                if (overlap(at, pressable[b]->worldRect())) {
                    problems_.push_back(pressable[a]->name() + " " + describe(at) + " overlaps " +
                                        pressable[b]->name() + " " +
                                        describe(pressable[b]->worldRect()));
                }
            }
        }
    }

    World& world_;
    // The headless runs' measurer: the fixed one of the test world is too rough for this.
    const EstimateTextMeasurer measurer_;
    const LayoutChoice& choice_;
    bool phone_;
    std::set<const Object*> scrolled_;
    std::vector<std::string> problems_;
};

// The longest caption a choice button can carry: the event table's keys "按钮<caption>".
std::string longestChoiceCaption() {
    const std::string button = "按钮";
    const std::string comma = "，";
    std::string longest;
    for (const EventRow& row : GameTables::instance().events.rows) {
        std::size_t from = 0;
        while (from <= row.keys.size()) {
            const std::size_t to = std::min(row.keys.find(comma, from), row.keys.size());
            const std::string key = row.keys.substr(from, to - from);
            if (key.starts_with(button) && key.size() - button.size() > longest.size()) {
                longest = key.substr(button.size());
            }
            from = to + comma.size();
        }
    }
    return longest;
}

// The board and every panel, each opened in turn by the button that opens it.
const char* const kPanelButtons[] = {"talent_but",   "objects_but", "cards_but", "summon_but",
                                     "cardshop_but", "wakeup_but",  "life_but",  "missions_but",
                                     "shop_but",     "video_but",   "test_but",  "settings_but"};

class LayoutCheck : public ::testing::Test {
protected:
    // The screens measure as the headless runs do, so a box sized by its text is checked as
    // those runs size it.
    const EstimateTextMeasurer measurer_;

    void TearDown() override { ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen); }

    // Checks the scene; a known one prints its problems instead of failing.
    void check(FullGameScreen& game, const ScreenCase& screen, const LayoutChoice& choice,
               int textSize, const std::string& scene) {
        game.harness.frames(2);
        const std::vector<std::string> problems =
            SceneCheck(game.harness.world(), choice, screen.phone).run();
        const std::string where = std::string(screen.name) + " " + scene;
        const bool known = kKnownToFail.contains(where) ||
                           kKnownToFail.contains("* " + choice.layout + " " + scene);
        const std::string heading =
            where + " (" + choice.layout + ", text " + std::to_string(textSize) + " %)";
        if (known) {
            std::cout << heading
                      << (problems.empty() ? ": now passes, take it off the known list"
                                           : ": known to fail")
                      << '\n';
            for (const std::string& problem : problems) {
                std::cout << "  " << problem << '\n';
            }
            return;
        }
        for (const std::string& problem : problems) {
            ADD_FAILURE() << heading << ": " << problem;
        }
    }
};

TEST_F(LayoutCheck, EverySceneFitsAtEveryScreenAndTextSize) {
    const std::string caption = longestChoiceCaption();
    ASSERT_FALSE(caption.empty());
    for (const ScreenCase& screen : kScreens) {
        for (const int textSize : kTextSizes) {
            SCOPED_TRACE(std::string(screen.name) + " text " + std::to_string(textSize));
            const LayoutChoice choice = LayoutChoice::forWindow(screen.window, screen.safeArea);
            ScreenLayout::use(choice);
            auto store = Store::inMemory();
            store->setInt(kTextSizeKey, textSize);
            FullGameScreen game(std::move(store), true, nullptr, &measurer_);
            check(game, screen, choice, textSize, "first start hint");
            game.click("first_hint_skip");
            check(game, screen, choice, textSize, "board");

            // The choices at their fullest: all six, each with the longest caption.
            std::vector<Button*> choices;
            for (int at = 1; at <= 6; ++at) {
                Button& button = game.button("eventbut" + std::to_string(at));
                button.object().setActive(true);
                button.label()->setText(caption);
                choices.push_back(&button);
            }
            check(game, screen, choice, textSize, "six choices");
            for (Button* button : choices) {
                button->object().setActive(false);
            }

            for (const char* opener : kPanelButtons) {
                SCOPED_TRACE(opener);
                game.click(opener);
                game.harness.frames(2);
                const Modal* open = game.harness.world().topModal();
                EXPECT_NE(open, nullptr) << opener << " opens a panel";
                check(game, screen, choice, textSize, opener);
                // Escape closes the topmost panel; the board is back for the next.
                while (game.harness.world().topModal() != nullptr) {
                    game.key(Key::Escape);
                    game.harness.frames(2);
                }
            }
        }
    }
}

// The check itself: a fault of each kind is found.
TEST_F(LayoutCheck, FindsEachKindOfFault) {
    const ScreenCase phone = kScreens[0];
    const LayoutChoice choice = LayoutChoice::forWindow(phone.window, phone.safeArea);
    ScreenLayout::use(choice);
    FullGameScreen game(Store::inMemory(), true, nullptr, &measurer_);
    game.click("first_hint_skip");
    game.harness.frames(2);
    auto problemsWith = [&](const std::function<void()>& fault, const std::function<void()>& undo) {
        fault();
        game.harness.frames(2);
        const std::vector<std::string> problems =
            SceneCheck(game.harness.world(), choice, phone.phone).run();
        undo();
        game.harness.frames(2);
        return problems;
    };
    auto mentions = [](const std::vector<std::string>& problems, const std::string& what) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.find(what) != std::string::npos;
        });
    };
    ASSERT_TRUE(SceneCheck(game.harness.world(), choice, true).run().empty())
        << "the upright board at 390 x 844 is sound";

    Object& dice = game.object("dice_btn");
    const Vec2 kept = dice.position();
    const Rect autoRoll = game.object("auto_roll_btn").worldRect();
    EXPECT_TRUE(mentions(problemsWith(
                             [&] {
                                 dice.setWorldPosition({autoRoll.x, autoRoll.y});
                             },
                             [&] { dice.setPosition(kept); }),
                         "overlaps"));
    EXPECT_TRUE(mentions(problemsWith(
                             [&] {
                                 dice.setWorldPosition({440, 700});
                             },
                             [&] { dice.setPosition(kept); }),
                         "outside the safe area"));
    // Under the notch: the safe area begins 58 units down.
    Object& bar = game.object("status_bar");
    const Vec2 barAt = bar.position();
    EXPECT_TRUE(mentions(problemsWith(
                             [&] {
                                 bar.setWorldPosition({0, 0});
                             },
                             [&] { bar.setPosition(barAt); }),
                         "status_bar"));
    const Vec2 diceSize = dice.size();
    EXPECT_TRUE(mentions(problemsWith(
                             [&] {
                                 dice.setSize({40, 40});
                             },
                             [&] { dice.setSize(diceSize); }),
                         "under 44"));
    Label& level = *game.object("level_txt").getComponent<Label>();
    const std::string levelText = level.text();
    EXPECT_TRUE(mentions(problemsWith([&] { level.setText(levelText + levelText + levelText); },
                                      [&] { level.setText(levelText); }),
                         "level_txt"));
}

}  // namespace
