#include "engine/widgets/IconTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

class IconTableTest : public testing::Test {
protected:
    void SetUp() override {
        Log::setSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override { Log::setSink({}); }

    std::vector<std::string> logged_;
};

TEST_F(IconTableTest, NamesAnIconFileForEachPictureAndSkipsComments) {
    const IconTable table = IconTable::parse(
        "# squares\n"
        "square/平原   wheat\n"
        "\n"
        "  dice/6\tdice-six-faces-six   # the highest face\n",
        "icons");
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.fileOf("square/平原"), std::filesystem::path("icons") / "wheat.svg");
    EXPECT_EQ(table.fileOf("dice/6"), std::filesystem::path("icons") / "dice-six-faces-six.svg");
    EXPECT_TRUE(table.fileOf("dice/7").empty());
    EXPECT_TRUE(logged_.empty());
}

TEST_F(IconTableTest, AMalformedLineIsLoggedAndLeftOut) {
    const IconTable table = IconTable::parse(
        "plain wheat\n"                 // not an icon picture: no group
        "square/树林\n"                 // no icon
        "square/海边 big-wave extra\n"  // one word too many
        "square/港口 ../../etc/passwd\n"
        "square/副本 Crossed_Swords\n"
        "square/草原 grass\n",
        "icons");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_FALSE(table.fileOf("square/草原").empty());
    EXPECT_TRUE(table.fileOf("square/港口").empty());
    ASSERT_EQ(logged_.size(), 5u);
    EXPECT_NE(logged_[3].find("line 4"), std::string::npos) << logged_[3];
}

TEST_F(IconTableTest, AFolderWithoutATableGivesAnEmptyOneAndSaysSo) {
    const IconTable table = IconTable::load("/nonexistent-icons-folder");
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(logged_.size(), 1u);
}

TEST(IconTable, APictureAsksForAnIconWhenItsNameHasAGroup) {
    EXPECT_TRUE(IconTable::isIconName("square/平原"));
    EXPECT_FALSE(IconTable::isIconName("平原_3"));
    EXPECT_FALSE(IconTable::isIconName(""));
}

}  // namespace
