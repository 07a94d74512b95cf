/*
 * Checks how the stored text size percentage reaches the labels: at load, on a press of the
 * settings button, after a restart, and when the stored value is bad or absent. A test seeds the
 * store or clicks the button, then reads shownStyle, the style a label is shown in, and compares
 * it with the label's own style or with EventPanel::kStoryFont. The store is checked beside the
 * labels, so a size that is shown but not saved, or saved but not shown, fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "engine/widgets/Label.h"
#include "events/EventPanel.h"
#include "game/SettingsPanel.h"
#include "support/FullGameScreen.h"
#include "support/StoreFile.h"

namespace {

const Label& labelOf(FullGameScreen& game, const std::string& name) {
    return *game.object(name).getComponent<Label>();
}

// The story's size with a short line in it: the test measurer does not wrap, so a long one
// would be shrunk back to fit (the real fonts' wrapping is in TextFits).
float storyFont(FullGameScreen& game) {
    // No frame runs between setting the text and reading the size, so the label has to work out
    // its shown style without waiting for one. The call replaces whatever the story was showing.
    Label& story = *game.object("Proess_Text").getComponent<Label>();
    story.setText("你来到了树林");
    return story.shownStyle().fontSize;
}

std::unique_ptr<Store> storeWithTextSize(Store::Value stored) {
    auto store = Store::inMemory();
    // Taking either alternative lets the same helper seed valid percentages and text under the
    // integer key.
    if (const auto* number = std::get_if<std::int32_t>(&stored)) {
        store->setInt(SettingsPanel::kTextSizeKey, *number);
    } else {
        store->setString(SettingsPanel::kTextSizeKey, std::get<std::string>(stored));
    }
    return store;
}

TEST(TextSize, EachPercentScalesTheStorysFontFromTheStart) {
    for (const int percent : SettingsPanel::kTextSizes) {
        FullGameScreen game(storeWithTextSize(percent));
        EXPECT_FLOAT_EQ(storyFont(game), EventPanel::kStoryFont * static_cast<float>(percent) / 100)
            << percent;
        EXPECT_EQ(labelOf(game, "text_size_but_label").text(),
                  "字号：" + std::to_string(percent) + "%");
    }
}

TEST(TextSize, TheButtonGoesRoundTheSizesAndTheTextChangesAtOnce) {
    FullGameScreen game;
    game.click("settings_but");
    EXPECT_FLOAT_EQ(storyFont(game), EventPanel::kStoryFont);
    // Nothing is stored at first, which counts as 100, so three presses give 125, 150 and then 100
    // again, closing the circle.
    const struct {
        std::int32_t stored;
        float scale;
    } presses[] = {{125, 1.25f}, {150, 1.5f}, {100, 1.0f}};
    for (const auto& press : presses) {
        game.click("text_size_but");
        EXPECT_EQ(game.harness.store().value(SettingsPanel::kTextSizeKey),
                  Store::Value(press.stored));
        EXPECT_FLOAT_EQ(storyFont(game), EventPanel::kStoryFont * press.scale) << press.stored;
        // The panel the button is in is scaled too.
        EXPECT_FLOAT_EQ(labelOf(game, "sound_txt").shownStyle().fontSize,
                        labelOf(game, "sound_txt").style().fontSize * press.scale)
            << press.stored;
    }
}

TEST(TextSize, TheStatusBarAndTheMenuKeepTheirSize) {
    FullGameScreen game(storeWithTextSize(150));
    // A panel's title is larger than the text size makes any text, and its icon stands at
    // its own size's end.
    for (const char* name :
         {"money_txt", "level_txt", "talent_but_label", "settings_panel_title"}) {
        const Label& label = labelOf(game, name);
        EXPECT_FLOAT_EQ(label.shownStyle().fontSize, label.style().fontSize) << name;
    }
    // Shows that the stored 150 did take effect; without this, the unchanged sizes above would
    // also pass if the setting were ignored.
    EXPECT_GT(labelOf(game, "eventbut1_label").textScale(), 1) << "the choices are the story's";
}

TEST(TextSize, SurvivesARestart) {
    StoreFile file("text-size-restart");
    {
        // The inner scope destroys the first game before the file is opened again, so the second
        // one can learn the size from the file alone.
        FullGameScreen game(file.open());
        game.click("settings_but");
        // Two presses go from 100 through 125 to 150, a value that differs from the default.
        game.click("text_size_but");
        game.click("text_size_but");
        game.harness.frames(1);
    }
    FullGameScreen again(file.open());
    EXPECT_EQ(again.harness.store().value(SettingsPanel::kTextSizeKey), Store::Value(150));
    EXPECT_FLOAT_EQ(storyFont(again), EventPanel::kStoryFont * 1.5f);
}

class BadTextSize : public ::testing::TestWithParam<Store::Value> {
protected:
    void SetUp() override {
        Log::setSink([this](std::string_view line) { logLines_.emplace_back(line); });
    }
    // The sink captures this and must not outlive the fixture.
    void TearDown() override { Log::setSink({}); }

    std::vector<std::string> logLines_;
};

TEST_P(BadTextSize, ReadsAs100IsWrittenBackAndLoggedOnce) {
    FullGameScreen game(storeWithTextSize(GetParam()));
    EXPECT_FLOAT_EQ(storyFont(game), EventPanel::kStoryFont);
    EXPECT_EQ(game.harness.store().value(SettingsPanel::kTextSizeKey), Store::Value(100));
    const auto names = [](const std::string& line) {
        return line.find("TEXT_SIZE held ") != std::string::npos &&
               line.find("set to 100") != std::string::npos;
    };
    // Counted before the button is pressed, so the one line comes from loading the bad value.
    EXPECT_EQ(std::count_if(logLines_.begin(), logLines_.end(), names), 1);
    // The next press starts from 100.
    game.click("settings_but");
    game.click("text_size_but");
    EXPECT_EQ(game.harness.store().value(SettingsPanel::kTextSizeKey), Store::Value(125));
}

// 130 lies between two offered sizes and is not rounded to the nearer one, and the text "150" is
// not parsed as a number; both fall back to 100.
INSTANTIATE_TEST_SUITE_P(Values, BadTextSize,
                         ::testing::Values(Store::Value(130), Store::Value(0), Store::Value(-150),
                                           Store::Value(1500), Store::Value(std::string("150"))));

// An absent key is the normal first start, not a value to correct: 100 applies, but the key stays
// out of the store, unlike in the bad cases above.
TEST(TextSize, AnAbsentOneIs100AndWritesNothing) {
    FullGameScreen game;
    EXPECT_FLOAT_EQ(storyFont(game), EventPanel::kStoryFont);
    EXPECT_FALSE(game.harness.store().hasKey(SettingsPanel::kTextSizeKey));
}

}  // namespace
