/*
 * Plays the whole game screen with different saves and checks when the first-start hint appears,
 * how it is stepped through or skipped, and that a key in the store keeps it from returning.
 * Clicks go through the hint's own buttons, so each step depends on the one before. The later
 * cases measure rectangles: the box must stay near the piece a step explains without hiding it,
 * the banner or the message band.
 */
#include "ui/FirstStartHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/Square.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "game/GameScreen.h"
#include "support/FullGameScreen.h"
#include "ui/ScreenLayout.h"

namespace {

// A hint that was never built and one that is switched off both count as not shown.
bool hintShown(FullGameScreen& game) {
    const Object* hint = game.harness.root().find("first_hint");
    return hint != nullptr && hint->activeInHierarchy();
}

// Needs the hint's label to exist; callers check hintShown first.
std::string hintText(FullGameScreen& game) {
    return game.object("first_hint_txt").getComponent<Label>()->text();
}

// The key is already 1 before anything is pressed, so leaving the game halfway through the steps
// still counts as having seen the hint. The topics are checked in order, one press of the next
// button after each.
TEST(FirstStartHint, AFreshSaveShowsItOnceInFourSteps) {
    FullGameScreen game;
    ASSERT_TRUE(hintShown(game));
    EXPECT_EQ(game.harness.store().getInt(FirstStartHint::kKey), 1) << "remembered at once";
    const char* topics[] = {"骰子", "选择", "按钮", "精力"};
    for (const char* topic : topics) {
        ASSERT_TRUE(hintShown(game));
        EXPECT_NE(hintText(game).find(topic), std::string::npos) << hintText(game);
        game.click("first_hint_next");
    }
    EXPECT_FALSE(hintShown(game)) << "the last 下一步 (知道了) ends it";
}

TEST(FirstStartHint, SkippingEndsItAndItNeverReturns) {
    auto store = Store::inMemory();
    // The first game takes the store over, so this plain pointer is good only while that game
    // lives; the inner scope keeps both together.
    Store* kept = store.get();
    {
        FullGameScreen first(std::move(store));
        first.click("first_hint_skip");
        EXPECT_FALSE(hintShown(first));
        auto again = Store::inMemory();
        // Only the hint's key is carried to the second store, which shows that this key alone is
        // enough to hold the hint back.
        again->setInt(std::string(FirstStartHint::kKey), kept->getInt(FirstStartHint::kKey));
        FullGameScreen second(std::move(again));
        EXPECT_FALSE(hintShown(second));
    }
}

TEST(FirstStartHint, ASaveThatHasPlayedBeforeNeverShowsIt) {
    auto store = Store::inMemory();
    store->setInt("LEVEL", 3);
    FullGameScreen game(std::move(store));
    EXPECT_FALSE(hintShown(game));
    // The key stays unwritten here: the saved level is what keeps the hint away, not a mark left
    // by an earlier showing.
    EXPECT_FALSE(game.harness.store().hasKey(FirstStartHint::kKey));
}

TEST(FirstStartHint, ItTakesNoInputAwayFromTheBoard) {
    FullGameScreen game;
    ASSERT_TRUE(hintShown(game));
    EXPECT_EQ(game.harness.world().topModal(), nullptr) << "not a modal panel";
    game.key(Key::Space);
    game.harness.frame();
    EXPECT_EQ(game.energy(), "精力99/100") << "space still rolls";
    // A press on the box itself, away from its buttons, reaches what lies under it.
    const Rect box = game.object("first_hint").worldRect();
    game.harness.frames(60 * 5);  // the walk ends
    // A point 20 units in from the box's top left corner.
    const Vec2 inside{box.x + 20, box.y + 20};
    game.harness.frame(
        1.0 / 60, {{InputEvent::Kind::PointerDown, inside}, {InputEvent::Kind::PointerUp, inside}});
    EXPECT_TRUE(hintShown(game)) << "pressing its text does not dismiss it";
    // The box never covers what it explains.
    for (std::size_t step = 0; step < FirstStartHint::kStepCount; ++step) {
        const Rect shown = FirstStartHint::boxOf(step);
        for (const char* name : {"dice_btn", "eventbut1", "playtimes_txt", "energy_timer_txt",
                                 "menu", "auto_roll_btn", "story_panel", "status_bar"}) {
            const Rect target = game.object(name).worldRect();
            // Two rects are apart when one ends before or exactly where the other begins, on
            // either axis; touching edges are allowed.
            const bool apart = shown.x + shown.w <= target.x || target.x + target.w <= shown.x ||
                               shown.y + shown.h <= target.y || target.y + target.h <= shown.y;
            EXPECT_TRUE(apart) << "step " << step + 1 << " covers " << name;
        }
    }
}

TEST(FirstStartHint, ANewGameDoesNotBringItBack) {
    FullGameScreen game;
    Rng rng(1);
    ManualDeviceClock clock;
    SilentAudio audio;
    GameServices services{
        game.harness.store(), rng, clock, game.harness.screens(), audio, nullptr, "", {}};
    // Starting a new game loads the screen by name, so the name must be registered before the
    // confirming click.
    game.harness.screens().registerScreen("game",
                                          [&] { return std::make_unique<GameScreen>(services); });
    game.click("first_hint_skip");
    game.click("settings_but");
    game.click("newgame_but");
    game.click("newgame_yes");
    game.harness.frames(3);
    ASSERT_EQ(game.harness.world().name(), "game");
    // The fallback of -1 tells a missing value from a stored 0: the new game must have written its
    // money.
    EXPECT_EQ(game.harness.store().getInt("MONEY", -1), 0) << "the save was cleared";
    EXPECT_EQ(game.harness.store().getInt(FirstStartHint::kKey), 1);
    EXPECT_EQ(game.harness.root().find("first_hint"), nullptr);
}

}  // namespace

namespace {

// Strict comparisons, so rects that only share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The gap between two rects that do not overlap: 0 when they touch.
float gapBetween(const Rect& a, const Rect& b) {
    // At most one of the two differences on an axis is positive; 0 stands when the rects overlap
    // on that axis.
    const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
    const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
    // The larger of the two, not the diagonal: 30 apart across and 40 apart down gives 40.
    return std::max(dx, dy);
}

// The hint used to stay at the top for all four steps, over the top row of squares,
// pointing at the dice from across the board. Each step now lies beside what it
// explains, and none covers the banner strip or the message band.
TEST(FirstStartHint, EachStepLiesBesideWhatItExplains) {
    FullGameScreen game;
    struct Step {
        const char* target;
        // The energy is at the top; the story in the middle has the top row as its
        // nearest free place. The dice and the menu are at the bottom.
        bool mayCoverTopRow;
    };
    const Step steps[FirstStartHint::kStepCount] = {
        {"dice_btn", false}, {"story_panel", true}, {"menu", false}, {"playtimes_txt", true}};
    const Rect banner{(960 - 468) / 2.0f, ScreenLayout::place(SimulatedAdsService::kBannerPlace).y,
                      468, 22};
    const Rect band = game.object("msg_parent").worldRect();
    std::vector<Rect> topRow;
    for (int i = 0; i < Square::kSquareCount; ++i) {
        if (Object* square = game.harness.root().find(Square::objectName(i))) {
            const Rect at = square->worldRect();
            // A square belongs to the top row when its bottom edge is no lower than the banner's
            // top.
            if (at.y + at.h <= ScreenLayout::place(SimulatedAdsService::kBannerPlace).y) {
                topRow.push_back(at);
            }
        }
    }
    // Without enough squares found, the loop over the top row would pass while checking nothing.
    ASSERT_GE(topRow.size(), 10u);
    for (std::size_t step = 0; step < FirstStartHint::kStepCount; ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        // Read again on each step, because the press at the end of the loop moves the box.
        const Rect box = game.object("first_hint").worldRect();
        const Rect target = game.object(steps[step].target).worldRect();
        EXPECT_LE(gapBetween(box, target), 60) << "beside " << steps[step].target;
        EXPECT_FALSE(overlaps(box, banner));
        EXPECT_FALSE(overlaps(box, band));
        EXPECT_GE(box.y + box.h, 0);
        EXPECT_LE(box.y + box.h, 640);
        for (const Rect& square : topRow) {
            // Reads as: unless this step may cover the top row, the box must miss the square.
            EXPECT_TRUE(steps[step].mayCoverTopRow || !overlaps(box, square))
                << "covers a square of the top row";
        }
        game.click("first_hint_next");
    }
}

}  // namespace
