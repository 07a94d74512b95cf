/*
 * Drives the full game screen by clicks, keys and frames and checks what a dice press does while
 * the dice is off: with choices on show it adds a message and turns their captions gold, during
 * the walk it stays quiet. SetUp points FloatingMessages at this screen and TearDown detaches it
 * again, so messages() reads what was spawned under the current screen's parent. rollTo has to
 * come before any caption is read, because the choices appear at the end of the walk.
 */
#include "events/ChoiceReminder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/Dice.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "support/FullGameScreen.h"
#include "ui/ScreenRegistry.h"
#include "ui/Theme.h"

namespace {

// The whole game screen with its floating messages, which the test reads.
class ChoiceReminderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ScreenRegistry* registry = game.harness.root().findComponent<ScreenRegistry>();
        FloatingMessages::configure(registry->standardMessage, registry->messageParent,
                                    registry->warningMessage);
        messageParent = registry->messageParent;
    }
    // Runs before `game` is destroyed, so FloatingMessages is not left pointing into a scene that
    // is gone.
    void TearDown() override { FloatingMessages::configure(nullptr, nullptr); }

    // A child already marked destroyed is skipped, so a finished message does not count even while
    // it is still listed.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& child : messageParent->children()) {
            if (const auto* message = child->getComponent<FloatingMessages>();
                message != nullptr && !child->destroyed()) {
                texts.push_back(message->text->text());
            }
        }
        return texts;
    }
    // Counts from 1: caption(2) is the label of "eventbut2".
    Label& caption(int choice) { return *game.button("eventbut" + std::to_string(choice)).label(); }
    // Rolls n by hand and lets the walk end at its square's story.
    void rollTo(int n) {
        // The roll has to be fixed before the click that uses it up.
        game.harness.root().findComponent<Dice>()->forceNextRoll(n);
        game.click("dice_btn");
        game.harness.frames(60 * 4);
    }

    FullGameScreen game;
    Object* messageParent = nullptr;
};

// Six squares on, the story offers 学技能 and 取消; the dice is off until one is taken.
TEST_F(ChoiceReminderTest, ADicePressDuringAChoiceSaysSoAndFlashesTheChoices) {
    // Three ways to press the dice, which must all give the same reminder.
    const std::function<void(FullGameScreen&)> presses[] = {
        [](FullGameScreen& screen) { screen.click("dice_btn"); },
        [](FullGameScreen& screen) { screen.key(Key::Space); },
        [](FullGameScreen& screen) { screen.key(Key::Enter); },
    };
    rollTo(6);
    ASSERT_TRUE(game.object("eventbut1").active());
    ASSERT_FALSE(game.button("dice_btn").interactable());
    const Color normal = caption(1).style().color;
    const std::string energy = game.energy();
    for (const auto& press : presses) {
        // Compared as a difference, since a message of the round before may still be on screen.
        const std::size_t before = messages().size();
        press(game);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back(), "请先选择");
        EXPECT_EQ(caption(1).style().color, Theme::kGold);
        EXPECT_EQ(caption(2).style().color, Theme::kGold);
        // No frame has passed since the first press, so its flash is still running.
        press(game);
        EXPECT_EQ(messages().size(), before + 1) << "one flash at a time, one message with it";
        game.harness.frames(60);
        EXPECT_EQ(caption(1).style().color, normal) << "the flash is over within a second";
        EXPECT_EQ(caption(2).style().color, normal);
        EXPECT_EQ(game.energy(), energy) << "nothing rolled";
        EXPECT_TRUE(game.object("eventbut1").active()) << "the choice still waits";
    }
}

// The dice is off during its own walk too: with no choice shown a press stays quiet.
TEST_F(ChoiceReminderTest, APressDuringTheWalkSaysNothing) {
    game.harness.root().findComponent<Dice>()->forceNextRoll(6);
    game.click("dice_btn");
    // Far enough into the walk for the press to count, too early for the story; the two asserts
    // below make sure of both.
    game.harness.frames(30);
    ASSERT_FALSE(game.button("dice_btn").interactable());
    ASSERT_FALSE(game.object("eventbut1").active());
    game.click("dice_btn");
    game.key(Key::Space);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
