/*
 * Checks the story panel's geometry and its capacity. The first test builds the panel at a known
 * offset and compares world rectangles. The second gathers the opening story, the event table's
 * texts, the longer variants made from them and the escape stories, replaces their placeholders
 * through filledForMeasure, and measures each at the panel's own font and text width.
 */
#include "events/EventPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "engine/text/Regex.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventEngine.h"
#include "support/Harness.h"
#include "tables/GameTables.h"

namespace {

// Shared edges count as inside, so a rectangle lies inside itself.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A text as the player could see it: line breaks made, colours and choices gone, every
// other placeholder standing in for a long name.
std::string filledForMeasure(std::string text) {
    // Each pass replaces the leftmost placeholder. No replacement contains a brace, so the number
    // of placeholders shrinks and the loop ends. For example, "{色}获得{怪物种}{换行}" becomes "获得暗影死神之刃"
    // followed by a line break.
    for (;;) {
        // The match runs from an opening brace to the first closing one. An opening brace that is
        // never closed stays in the text and is measured as it is.
        const auto match = Regex::firstMatch(text, "\\{[^}]*\\}");
        if (!match) {
            return text;
        }
        const std::string& token = match->value;
        std::string value = "暗影死神之刃";
        if (token == "{换行}") {
            // Choice tokens are recognised by their prefix because more text can follow it. The
            // pattern covers a colour character with a digit from 1 to 3, such as {红1}.
            value = "\n";
        } else if (token == "{色}" || token.rfind("{按钮", 0) == 0 || token == "{处理死亡}" ||
                   Regex::find(token, "^\\{[红蓝绿黄][123]\\}$")) {
            value = "";
        }
        text.replace(text.find(token), token.size(), value);
    }
}

}  // namespace

TEST(EventPanel, TheStoryAndSixHiddenChoicesSitInTheBoardsInnerArea) {
    Harness harness;
    Object& inner = harness.root().addChild("inner");
    inner.setPosition({84, 132});
    const EventPanel::Parts parts = EventPanel::build(inner);
    harness.frame();

    // The panel sits 12 right of and 54 below its parent, so a parent at 84, 132 puts it at 96,
    // 186. It ends at 186 + 232 = 418, just above the button strip that starts at 420.
    const Rect story = parts.panel->worldRect();
    EXPECT_EQ(story.x, 96);
    EXPECT_EQ(story.y, 186);
    EXPECT_EQ(story.w, 768);
    EXPECT_EQ(story.h, 232);
    EXPECT_EQ(parts.panel->name(), "story_panel");
    ASSERT_NE(parts.storyLabel, nullptr);
    EXPECT_TRUE(parts.storyLabel->autoHeight());
    EXPECT_EQ(parts.storyLabel->style().fontSize, 16);
    EXPECT_TRUE(inside(parts.storyLabel->object().worldRect(), story));

    ASSERT_EQ(parts.choiceButtons.size(), 6u);
    // Holds the right edge of the previous button. Each button must start strictly beyond it,
    // which proves both the left-to-right order and that no two overlap.
    float right = 0;
    for (std::size_t i = 0; i < parts.choiceButtons.size(); ++i) {
        Object& button = parts.choiceButtons[i]->object();
        EXPECT_EQ(button.name(), "eventbut" + std::to_string(i + 1));
        EXPECT_FALSE(button.active());
        EXPECT_NE(parts.choiceButtons[i]->label(), nullptr);
        const Rect rect = button.worldRect();
        // Between the story and the menu strip, left of the dice.
        EXPECT_TRUE(inside(rect, {96, 420, 676, 52})) << i;
        EXPECT_GT(rect.x, right);
        right = rect.x + rect.w;
    }
}

TEST(EventPanel, EveryStoryTheGameTellsFitsThePanel) {
    std::vector<std::string> stories = {EventEngine::openingStory()};
    for (const auto& row : GameTables::instance().events.rows) {
        stories.insert(stories.end(), {row.text, row.alternativeText, row.thirdText});
        // What battles, rescues and the forge add to their texts.
        stories.push_back(row.text + "\n获得：{怪物种}卡X1\n可是没有你现在的好，丢掉");
        // Only losing texts that contain this phrase get a rescued variant. The position and the
        // length passed to replace are both in bytes, so they agree for multi-byte characters.
        const std::size_t lost = row.alternativeText.find("最终还是被打败了");
        if (lost != std::string::npos) {
            std::string rescued = row.alternativeText;
            rescued.replace(
                lost, std::string("最终还是被打败了").size(),
                "眼看就要被{事件}打倒时，一位神秘战士冲了上来使用了顺势斩，直接秒杀了{事件}");
            stories.push_back(rescued);
        }
    }
    for (const auto& story : GameTables::instance().escapeStories.rows) {
        stories.push_back(story.text);
    }
    // The font and the text area come from EventPanel itself, so a change to the panel's size is
    // measured here without editing the test.
    TextStyle style;
    style.fontSize = EventPanel::kStoryFont;
    const EstimateTextMeasurer measurer;
    // The label keeps a margin inside the panel.
    const float width = EventPanel::storyTextSize().x;
    const float height = EventPanel::storyTextSize().y;
    for (const std::string& story : stories) {
        // Placeholders are filled before measuring because the raw tokens differ in length from
        // what is shown. The filled text is also the failure message, which points at the story
        // that is too tall.
        const std::string shown = filledForMeasure(story);
        EXPECT_LE(measurer.measure(shown, style, width).y, height) << shown;
    }
}
