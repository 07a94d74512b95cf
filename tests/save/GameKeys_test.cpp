// Which rows of a save the game uses decides whether a newer build's value in one refuses
// the save: every key a session through every panel writes is the game's; others are not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "save/GameKeys.h"

namespace {

const std::filesystem::path kData = HERODICE_TEST_DATA;

}  // namespace

TEST(GameKeys, EveryKeyASessionWritesIsUsed) {
    std::ifstream in(kData / "golden_keys.txt");
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string key = line.substr(0, line.find('\t'));
        EXPECT_TRUE(GameKeys::used(key)) << key;
        ++checked;
    }
    ASSERT_GT(checked, 0) << "the golden list did not load";
    for (const char* never : {"MenuDatashare", "TIMECONTROLLER_DRAGON", "DIETIME"}) {
        EXPECT_TRUE(GameKeys::used(never)) << never;
    }
}

TEST(GameKeys, OtherRowsAreNotTheGames) {
    for (const char* key :
         {"", "NEWER_FEATURE", "LEVELS", "level", "TALENTS", "Mission", "chess (", "money"}) {
        EXPECT_FALSE(GameKeys::used(key)) << '"' << key << '"';
    }
}
