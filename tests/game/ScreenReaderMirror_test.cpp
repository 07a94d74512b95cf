/*
 * Builds the whole game screen, brings it into some state by clicks, keys or messages, and checks
 * the JSON that a ScreenReaderMirror gives for it. A mirror remembers what it last gave: its first
 * changes() describes everything, and later calls return a value only if something differs.
 * press() goes the other way and works a button by its object name, without needing a mirror
 * instance.
 */
#include "game/ScreenReaderMirror.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/World.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "support/FullGameScreen.h"

namespace {

// Looks for raw text instead of parsing, so the pieces carry their quotes and brackets to tie a
// value to its field or a button's name to its label.
bool has(const std::string& json, const std::string& piece) {
    return json.find(piece) != std::string::npos;
}

// A save that has played before: no first-start hint over the board.
std::unique_ptr<Store> playedSave() {
    auto store = Store::inMemory();
    store->setInt("LEVEL", 3);
    return store;
}

TEST(ScreenReaderMirror, TheBoardGivesTheStatusTheStoryAndEveryButtonThatCanBePressed) {
    FullGameScreen game(playedSave(), true);
    ScreenReaderMirror mirror;
    const std::optional<std::string> json = mirror.changes(game.harness.screens());
    ASSERT_TRUE(json.has_value());
    // The piece stops before the closing bracket: energy must come first in the list, and other
    // entries may follow.
    EXPECT_TRUE(has(*json, "\"status\":[\"精力100/100\"")) << *json;
    EXPECT_TRUE(has(*json, "等级3")) << *json;
    EXPECT_TRUE(has(*json, "\"story\":\"新年第一天")) << "the story, its tags and \\r gone";
    EXPECT_FALSE(has(*json, "<color")) << *json;
    EXPECT_TRUE(has(*json, "[\"shop_but\",\"商店\"]")) << *json;
    EXPECT_TRUE(has(*json, "[\"dice_btn\",\"")) << "the dice is named by its tooltip: " << *json;
    EXPECT_FALSE(has(*json, "网络时间")) << "the clock's every second is not read out";
}

TEST(ScreenReaderMirror, AnOpenPanelOffersOnlyItsOwnButtonsAndReadsItsTexts) {
    FullGameScreen game(playedSave(), true);
    game.click("shop_but");
    ASSERT_NE(game.harness.world().topModal(), nullptr);
    // Created after the shop opens, so the first changes() describes the open panel in full and
    // not a difference from the board.
    ScreenReaderMirror mirror;
    const std::string json = mirror.changes(game.harness.screens()).value();
    EXPECT_FALSE(has(json, "\"dice_btn\"")) << "under the panel: " << json;
    EXPECT_FALSE(has(json, "\"shop_but\"")) << json;
    EXPECT_TRUE(has(json, "\"panel\":[\"")) << json;
    EXPECT_TRUE(has(json, "钻石")) << "the shop's offers: " << json;
}

TEST(ScreenReaderMirror, TheFirstStartHintOffersItsTwoButtons) {
    FullGameScreen game;
    const std::string json = ScreenReaderMirror().changes(game.harness.screens()).value();
    EXPECT_TRUE(has(json, "[\"first_hint_skip\",\"跳过\"]")) << json;
    EXPECT_TRUE(has(json, "[\"first_hint_next\",\"下一步\"]")) << json;
}

TEST(ScreenReaderMirror, APressByNameActsAsATapOnlyWhereATapWould) {
    FullGameScreen game(playedSave(), true);
    game.click("shop_but");
    EXPECT_FALSE(ScreenReaderMirror::press(game.harness.screens(), "dice_btn"))
        << "the dice lies under the open shop";
    EXPECT_FALSE(ScreenReaderMirror::press(game.harness.screens(), "no_such_button"));
    game.key(Key::Escape);
    EXPECT_TRUE(ScreenReaderMirror::press(game.harness.screens(), "dice_btn"));
    // The press shows in the energy text only after frames have run; one roll takes it from 100 to
    // 99.
    game.harness.frames(2);
    EXPECT_EQ(game.energy(), "精力99/100");
}

TEST(ScreenReaderMirror, ChangesAreGivenOnce) {
    FullGameScreen game(playedSave(), true);
    ScreenReaderMirror mirror;
    ASSERT_TRUE(mirror.changes(game.harness.screens()).has_value());
    game.harness.frames(3);
    // The same mirror has to be asked again here, since a new one would give everything once more.
    EXPECT_FALSE(mirror.changes(game.harness.screens()).has_value()) << "nothing changed";
    ScreenReaderMirror::press(game.harness.screens(), "dice_btn");
    game.harness.frames(2);
    const std::optional<std::string> after = mirror.changes(game.harness.screens());
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(has(*after, "精力99/100")) << *after;
}

TEST(ScreenReaderMirror, AMessageOnScreenIsReadOutUntilItGoes) {
    FullGameScreen game(playedSave(), true);
    FloatingMessages::configure(FloatingMessages::standardPrefab(0.6f, 1.5f),
                                &game.object("msg_parent"));
    ScreenReaderMirror mirror;
    EXPECT_TRUE(has(mirror.changes(game.harness.screens()).value(), "\"messages\":[]"));
    FloatingMessages::show("<color=#ffee00>复活消耗钻石1点</color>");
    game.harness.frames(2);
    // The colour tags passed to show() must not reach the reader, so only the words between them
    // are expected.
    EXPECT_TRUE(
        has(mirror.changes(game.harness.screens()).value(), "\"messages\":[\"复活消耗钻石1点\"]"));
    game.harness.frames(5, 1.0);
    // The list becoming empty is itself a change, so value() has something to return.
    EXPECT_TRUE(has(mirror.changes(game.harness.screens()).value(), "\"messages\":[]"));
    // show() takes no parent and relies on the one given to configure(), which belongs to this
    // test's game; it is cleared before that game is destroyed.
    FloatingMessages::configure(nullptr, nullptr);
}

}  // namespace
