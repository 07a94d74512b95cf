/*
 * Loads edited copies of the data folder, one broken and one sound, and checks which tables the
 * game holds afterwards. The installed tables are shared by the whole test program, so each test
 * copies them first, either to compare with or to put back.
 */
#include "shell/TablesAtStart.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/DataFolderCopy.h"
#include "tables/GameTables.h"

TEST(TablesAtStart, ABrokenFileStopsTheStartWithItsPlaceAndKeepsNoHalfTable) {
    const GameTables before = GameTables::instance();
    const DataFolderCopy data("start");
    std::vector<std::string> lines = data.lines("monsters.tsv");
    lines.pop_back();
    data.write("monsters.tsv", lines);

    std::ostringstream errors;
    std::string shown;
    EXPECT_FALSE(TablesAtStart::load(data.dir(), {}, errors,
                                     [&](const std::string& text) { shown = text; }));
    const std::string place =
        (data.dir() / "monsters.tsv").string() + ":" + std::to_string(lines.size() + 1) + ": ";
    EXPECT_TRUE(errors.str().starts_with("herodice: " + place)) << errors.str();
    EXPECT_NE(shown.find("游戏数据文件有误"), std::string::npos) << shown;
    EXPECT_NE(shown.find(place), std::string::npos) << shown;
    // Nothing of the broken folder was installed: the game keeps the tables it had.
    EXPECT_TRUE(GameTables::instance() == before);
}

TEST(TablesAtStart, AGoodFolderIsInstalled) {
    const DataFolderCopy data("good");
    std::vector<std::string> lines = data.lines("partners.tsv");
    // The length is counted in bytes, as find and replace do, so the whole UTF-8 name is swapped.
    lines.back().replace(lines.back().find("英雄级牧师"), std::string("英雄级牧师").size(),
                         "传说牧师");
    data.write("partners.tsv", lines);
    const GameTables before = GameTables::instance();
    std::ostringstream errors;
    ASSERT_TRUE(TablesAtStart::load(data.dir(), {}, errors)) << errors.str();
    EXPECT_EQ(GameTables::instance().partners.rows.back().name, "传说牧师");
    // Later tests in the same program must not see the changed name.
    GameTables::install(before);
}
