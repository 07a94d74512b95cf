#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "support/FullGameScreen.h"

namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The buttons of the board's lower right that show together: an event's six choices, the
// auto-roll switch, the dice and the menu. A press must never land on the wrong one, and
// none may hide part of another's caption.
TEST(GameScreenLayout, TheChoicesTheAutoRollSwitchAndTheDiceNeverOverlap) {
    FullGameScreen game(Store::inMemory(), true);
    std::vector<std::string> buttons = {"auto_roll_btn", "dice_btn", "talent_but", "test_but"};
    for (int choice = 1; choice <= 6; ++choice) {
        buttons.push_back("eventbut" + std::to_string(choice));
    }
    for (std::size_t a = 0; a < buttons.size(); ++a) {
        for (std::size_t b = a + 1; b < buttons.size(); ++b) {
            EXPECT_FALSE(
                overlap(game.object(buttons[a]).worldRect(), game.object(buttons[b]).worldRect()))
                << buttons[a] << " and " << buttons[b];
        }
    }
}

}  // namespace
