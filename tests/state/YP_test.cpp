/*
 * Checks the YP helpers on plain strings, where they repeat, extract and replace text, and on a
 * small object tree, where they list direct children.
 */
#include "state/YP.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Object.h"

namespace {

TEST(YPSpace, RepeatsTheItem) {
    EXPECT_EQ(YP::space(3, " "), "   ");
    EXPECT_EQ(YP::space(2, "金币"), "金币金币");
    EXPECT_EQ(YP::space(0, " "), "");
    EXPECT_EQ(YP::space(-4, " "), "");
}

TEST(YPGetSet, WorkOnPlainText) {
    // The number means different things: for get it picks a capture group, so 1 leaves out the
    // bracket; for set it picks a match counted from 0, so 1 is the month. Number 6 is past the
    // three matches and changes nothing.
    EXPECT_EQ(YP::get("等级12（还需28）", R"((\d+)\）)", 1), "28");
    EXPECT_EQ(YP::get("等级", R"(\d+)", 0), "");
    EXPECT_EQ(YP::set("3年2月9日", R"(\d+)", 1, "4"), "3年4月9日");
    EXPECT_EQ(YP::set("3年2月9日", R"(\d+)", 6, "4"), "3年2月9日");
}

TEST(YPReChina, FindsTheNameInAnEquipmentLabel) {
    EXPECT_EQ(YP::get("武器:<b>长剑</b>", YP::reChina, 0), "武器");
    EXPECT_EQ(YP::set("武器:<b>长剑</b>", YP::reChina, 3, "宽剑"), "武器:<b>宽剑</b>");
}

TEST(YPChilds, ListsDirectChildrenInScreenOrder) {
    Object root("root");
    Object& first = root.addChild("first");
    first.addChild("grandchild");
    Object& second = root.addChild("second");
    // An inactive child must still be listed, and as the last one.
    second.setActive(false);

    EXPECT_EQ(YP::getChilds(root), (std::vector<Object*>{&first, &second}));
    EXPECT_EQ(YP::getLastChild(root), &second);
    EXPECT_TRUE(YP::getChilds(second).empty());
    EXPECT_EQ(YP::getLastChild(second), nullptr);
}

}  // namespace
