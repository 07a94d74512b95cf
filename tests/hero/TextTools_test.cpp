/*
 * Pins down the text helpers on literal strings and the child listing on a small object tree. The
 * number passed to get picks a capture group of the match, while the one passed to set is the
 * character position where its search begins.
 */
#include "hero/TextTools.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace {

TEST(TextToolsSpace, RepeatsTheItem) {
    EXPECT_EQ(TextTools::space(3, " "), "   ");
    EXPECT_EQ(TextTools::space(2, "金币"), "金币金币");
    EXPECT_EQ(TextTools::space(0, " "), "");
    EXPECT_EQ(TextTools::space(-4, " "), "");
}

TEST(TextToolsGetSet, WorkOnPlainText) {
    EXPECT_EQ(TextTools::get("等级12（还需28）", R"((\d+)\）)", 1), "28");
    EXPECT_EQ(TextTools::get("等级", R"(\d+)", 0), "");
    // Searching from character 1 skips the 3, so the 2 is replaced and the 9 after it stays.
    // Position 6 is the end of this six-character text, so nothing matches and the text comes back
    // unchanged.
    EXPECT_EQ(TextTools::set("3年2月9日", R"(\d+)", 1, "4"), "3年4月9日");
    EXPECT_EQ(TextTools::set("3年2月9日", R"(\d+)", 6, "4"), "3年2月9日");
}

TEST(PlainText, ReplacesEveryOccurrenceWithoutSearchingWhatItBrought) {
    struct Case {
        std::string text;
        std::string_view from;
        std::string_view to;
        std::string replaced;
    };
    // Each case is copied because replaceAll edits its text in place and a braced list holds const
    // elements. In the second case 金币 contains 金, so searching the inserted text again would never
    // end.
    for (Case c :
         {Case{"{钱}和{钱}", "{钱}", "20", "20和20"}, Case{"金金", "金", "金币", "金币金币"},
          Case{"无", "{钱}", "20", "无"}, Case{"{钱}{钱}", "{钱}", "", ""}}) {
        plaintext::replaceAll(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.replaced) << c.from << " -> " << c.to;
    }
    EXPECT_TRUE(plaintext::contains("需要金钱10", "金钱"));
    EXPECT_FALSE(plaintext::contains("需要金币10", "金钱"));
}

TEST(TextToolsChineseRun, FindsTheNameInAnEquipmentLabel) {
    EXPECT_EQ(TextTools::get("武器:<b>长剑</b>", TextTools::kChineseRun, 0), "武器");
    EXPECT_EQ(TextTools::set("武器:<b>长剑</b>", TextTools::kChineseRun, 3, "宽剑"),
              "武器:<b>宽剑</b>");
}

TEST(TextToolsChildren, ListsDirectChildrenInScreenOrder) {
    Object root("root");
    Object& first = root.addChild("first");
    first.addChild("grandchild");
    Object& second = root.addChild("second");
    second.setActive(false);

    EXPECT_EQ(TextTools::children(root), (std::vector<Object*>{&first, &second}));
    EXPECT_EQ(TextTools::lastChild(root), &second);
    EXPECT_TRUE(TextTools::children(second).empty());
    EXPECT_EQ(TextTools::lastChild(second), nullptr);
}

}  // namespace
