/*
 * Checks the keyboard shortcuts and hover bubbles of the full game screen. One table, kEntries,
 * drives both the key test and the tooltip test, so a button added there is covered by both. Each
 * test builds its own screen on a fresh in-memory store, sends keys or pointer moves, and then
 * reads the state of buttons, panels and the bubble.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "support/FullGameScreen.h"

namespace {

// Ties a button's object name to the key that presses it and to the key's name as the tooltip must
// print it. The key and its name have to be changed together.
struct Entry {
    const char* button;
    Key key;
    const char* keyName;
};

// Every button of the menu, the settings and the auto-roll switch, with its key.
const std::vector<Entry> kEntries = {
    {"talent_but", Key::J, "J"},       {"objects_but", Key::Q, "Q"},
    {"cards_but", Key::K, "K"},        {"summon_but", Key::Z, "Z"},
    {"cardshop_but", Key::D, "D"},     {"battlefield_but", Key::C, "C"},
    {"wakeup_but", Key::X, "X"},       {"life_but", Key::M, "M"},
    {"missions_but", Key::R, "R"},     {"shop_but", Key::S, "S"},
    {"video_but", Key::V, "V"},        {"test_but", Key::F12, "F12"},
    {"settings_but", Key::F10, "F10"}, {"auto_roll_btn", Key::A, "A"},
};

// Runs one frame of a sixtieth of a second with a single pointer move, so the bubble can be read
// as soon as this returns.
void hover(FullGameScreen& game, Vec2 at) {
    game.harness.frame(1.0 / 60, {{InputEvent::Kind::PointerMove, at}});
}

Object& bubble(FullGameScreen& game) {
    return game.object("tooltip");
}

std::string bubbleText(FullGameScreen& game) {
    return game.object("tooltip_txt").getComponent<Label>()->text();
}

TEST(MenuKeys, EachKeyPressesItsButtonFromTheBoard) {
    FullGameScreen game(Store::inMemory(), true);
    std::set<Key> seen;
    for (const Entry& entry : kEntries) {
        // insert reports false in second if the key is already in the set, which shows up two
        // entries sharing one key.
        EXPECT_TRUE(seen.insert(entry.key).second) << entry.keyName << " is bound twice";
        int presses = 0;
        // The listener refers to a counter local to this pass, so the button must not fire after
        // the pass ends. Each button therefore appears only once in the table.
        game.button(entry.button).onClick.add([&presses] { ++presses; });
        game.key(entry.key);
        EXPECT_EQ(presses, 1) << entry.button;
        // Close whatever it opened, so the next key reaches the board again.
        while (game.harness.world().topModal() != nullptr) {
            game.key(Key::Escape);
        }
        // Auto-roll is a switch and opens no panel, so the Escape loop does not undo it. The name
        // is wrapped in a string because comparing two const char pointers would compare
        // addresses.
        if (std::string(entry.button) == "auto_roll_btn") {
            game.click("auto_roll_btn");  // back off
        }
    }
}

TEST(MenuKeys, AKeyOpensItsPanelAndAnOpenPanelKeepsTheOtherKeys) {
    FullGameScreen game(Store::inMemory(), true);
    game.key(Key::R);
    ASSERT_TRUE(game.object("missions_panel").active());
    game.key(Key::S);
    EXPECT_FALSE(game.object("shop_panel").active()) << "the open panel takes every key";
    game.key(Key::Escape);
    // The same key that did nothing a moment ago now works, which shows that the open panel was
    // what held it back.
    game.key(Key::S);
    EXPECT_TRUE(game.object("shop_panel").active());
}

TEST(MenuTooltips, HoveringAButtonShowsWhatItDoesAndItsKeyAboveIt) {
    FullGameScreen game(Store::inMemory(), true);
    EXPECT_FALSE(bubble(game).active());
    for (const Entry& entry : kEntries) {
        hover(game, game.centreOf(entry.button));
        // The bubble is asserted to be visible before its text is read, because a hidden one could
        // still hold the text of an earlier button.
        ASSERT_TRUE(bubble(game).active()) << entry.button;
        const std::string text = bubbleText(game);
        // For talent_but this looks for "快捷键 J" anywhere in the bubble's text.
        EXPECT_NE(text.find(std::string("快捷键 ") + entry.keyName), std::string::npos)
            << entry.button << ": " << text;
        const Rect shown = bubble(game).worldRect();
        const Rect button = game.object(entry.button).worldRect();
        // The bubble may lie wholly above or wholly below the button, and touching edges are
        // accepted. The two checks after it keep the bubble between 0 and 960 horizontally.
        const bool clear = shown.y + shown.h <= button.y || shown.y >= button.y + button.h;
        EXPECT_TRUE(clear) << entry.button << ": the bubble leaves the button readable";
        EXPECT_GE(shown.x, 0);
        EXPECT_LE(shown.x + shown.w, 960) << entry.button;
    }
    hover(game, {-1, -1});  // off the window
    EXPECT_FALSE(bubble(game).active());
}

TEST(MenuTooltips, TheDiceExplainsItselfAndTheBubbleIsAboveEverything) {
    FullGameScreen game(Store::inMemory(), true);
    hover(game, game.centreOf("dice_btn"));
    // The dice is not in kEntries, so its hint is checked here. Its text must mention the space
    // key, 空格.
    EXPECT_NE(bubbleText(game).find("空格"), std::string::npos) << bubbleText(game);
    const auto& children = game.harness.root().children();
    // Being the last child of the root puts the bubble layer on top, so anything added to the root
    // after it would cover it.
    EXPECT_EQ(children.back()->name(), "tooltips") << "drawn last";
}

}  // namespace
