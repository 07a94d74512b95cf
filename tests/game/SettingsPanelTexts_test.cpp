/*
 * Opens the settings panel by clicking its button, as a player would, and reads the labels by
 * object name. The checks cover placeholders left in the texts, line breaks, and how the sound,
 * volume and save texts answer to their buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/widgets/Label.h"
#include "support/FullGameScreen.h"

namespace {

// Walks the whole tree, parents before children, without asking whether an object is active, so
// hidden labels are collected too.
void collectTexts(const Object& object, std::vector<std::pair<std::string, std::string>>& texts) {
    if (const Label* label = object.getComponent<Label>()) {
        texts.emplace_back(object.name(), label->text());
    }
    for (const auto& child : object.children()) {
        collectTexts(*child, texts);
    }
}

std::string textOf(FullGameScreen& game, const std::string& name) {
    return game.object(name).getComponent<Label>()->text();
}

// The panel's words are filled in from the text table: no key may be left unfilled and a
// line break must be a real one, not the two characters a table file would hold.
TEST(SettingsPanelTexts, EveryTextOfThePanelAndItsQuestionIsFilledIn) {
    FullGameScreen game;
    game.click("settings_but");
    game.click("newgame_but");
    ASSERT_TRUE(game.object("newgame_confirm").active());
    std::vector<std::pair<std::string, std::string>> texts;
    collectTexts(game.object("settings_panel"), texts);
    // With no texts the loop below would pass without checking anything.
    ASSERT_FALSE(texts.empty());
    for (const auto& [name, text] : texts) {
        EXPECT_EQ(text.find('{'), std::string::npos) << name << ": " << text;
        EXPECT_EQ(text.find("\\n"), std::string::npos) << name << ": " << text;
    }
}

TEST(SettingsPanelTexts, TheKeysAndTheQuestionKeepTheirLines) {
    FullGameScreen game;
    game.click("settings_but");
    const struct {
        const char* label;
        // Signed, to match what std::count returns; 3 breaks mean four lines.
        std::ptrdiff_t lineBreaks;
        const char* firstLine;
    } cases[] = {
        {"controls_txt", 3, "键盘：Tab 和方向键移动焦点，回车或空格按下它；"},
        {"newgame_question", 1, "确定要开始新游戏吗？"},
    };
    for (const auto& expected : cases) {
        const std::string text = textOf(game, expected.label);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), expected.lineBreaks)
            << expected.label << ": " << text;
        // For a text without a break find() gives npos, and substr() then returns the whole text.
        EXPECT_EQ(text.substr(0, text.find('\n')), expected.firstLine) << expected.label;
    }
}

TEST(SettingsPanelTexts, SoundVolumeAndASaveInMemory) {
    FullGameScreen game;
    game.click("settings_but");
    EXPECT_EQ(textOf(game, "sound_txt"), "音效：开");
    EXPECT_EQ(textOf(game, "volume_txt"), "音量：80%");
    EXPECT_EQ(textOf(game, "transfer_txt"), "存档只在内存里");
    // One click lowers the volume by ten points, from 80% to 70%.
    game.click("volume_down");
    game.click("sound_toggle");
    EXPECT_EQ(textOf(game, "volume_txt"), "音量：70%");
    EXPECT_EQ(textOf(game, "sound_txt"), "音效：关");
    // With the save only in memory, the export button changes the label to an explanation.
    game.click("export_but");
    EXPECT_EQ(textOf(game, "transfer_txt"),
              "这局游戏的存档只在内存里，没有存档文件可以导出或导入。");
}

}  // namespace
