/*
 * Checks that IconTable turns picture names into svg paths under its folder, with an empty path
 * for a name it does not know, and that a slash in a name marks an icon.
 */
#include "engine/widgets/IconTable.h"

#include <gtest/gtest.h>

namespace {

TEST(IconTable, NamesTheIconFileOfEachPictureItWasGiven) {
    const IconTable table(
        "icons",
        {{"square/平原", "wheat"}, {"dice/6", "dice-six-faces-six"}, {"square/平原", "grass"}});
    // Three pairs, but one name occurs twice.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.fileOf("square/平原"), std::filesystem::path("icons") / "grass.svg")
        << "a picture named twice is drawn by its last line";
    EXPECT_EQ(table.fileOf("dice/6"), std::filesystem::path("icons") / "dice-six-faces-six.svg");
    EXPECT_TRUE(table.fileOf("dice/7").empty());
    EXPECT_TRUE(IconTable().fileOf("dice/6").empty());
}

TEST(IconTable, APictureAsksForAnIconWhenItsNameHasAGroup) {
    EXPECT_TRUE(IconTable::isIconName("square/平原"));
    EXPECT_FALSE(IconTable::isIconName("平原_3"));
    EXPECT_FALSE(IconTable::isIconName(""));
}

}  // namespace
