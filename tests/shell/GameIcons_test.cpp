/*
 * Loads small icon lists from a temporary folder and checks both the table that comes back and
 * what was logged. The fixture's log sink gathers the lines, so a good list must log nothing,
 * while an absent or faulty one must give an empty table and exactly one line.
 */
#include "shell/GameIcons.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

class GameIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The text arrives as a view, so each line is copied into a string to outlast the call.
        Log::setSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captured this fixture, so it is replaced before the fixture is destroyed.
        Log::setSink({});
        std::filesystem::remove_all(dir_);
    }
    void writeList(const std::string& text) const {
        std::ofstream(dir_ / "icons.txt", std::ios::binary) << text;
    }

    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("herodice-game-icons-" + std::to_string(::getpid()));
    std::vector<std::string> logged_;
};

TEST_F(GameIconsTest, TheListsRowsDrawTheirPictures) {
    writeList("picture\ticon\nsquare/平原\twheat\n");
    const IconTable table = GameIcons::load(dir_);
    // No wheat.svg was created: the path is built from the row alone.
    EXPECT_EQ(table.fileOf("square/平原"), dir_ / "wheat.svg");
    EXPECT_TRUE(logged_.empty());
}

TEST_F(GameIconsTest, AFolderWithoutAListGivesNoIconsAndSaysSo) {
    const IconTable table = GameIcons::load(dir_);
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(logged_.size(), 1u);
}

// A folder the settings name is not checked at start: its fault is logged with its line.
TEST_F(GameIconsTest, AFaultyListGivesNoIconsAndNamesItsLine) {
    writeList("picture\ticon\nsquare/平原\twheat\nsquare/港口\t../../etc/passwd\n");
    const IconTable table = GameIcons::load(dir_);
    EXPECT_EQ(table.size(), 0u);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find("icons.txt:3:"), std::string::npos) << logged_[0];
}

}  // namespace
