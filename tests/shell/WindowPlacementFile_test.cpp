/*
 * Saves window placements to a file and loads them back, and feeds the loader hand-written files
 * it must refuse. A load gives an optional that is empty when there is no usable placement, so a
 * missing file and a bad one look the same to the caller. Each test starts with no folder at all.
 */
#include "shell/WindowPlacementFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class WindowPlacementFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("herodice-window-" + std::to_string(::getpid()));
        // Removed but not created again: save() has to make both this folder and "config" inside
        // it.
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path file() const { return dir_ / "config" / "window.toml"; }
    void write(const std::string& text) const {
        std::filesystem::create_directories(file().parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on file
        // before a test loads it. Opening it also empties the file of the previous text.
        std::ofstream(file()) << text;
    }

    std::filesystem::path dir_;
};

TEST_F(WindowPlacementFileTest, WhatIsSavedComesBackAndAFolderIsMadeForIt) {
    const WindowPlacementFile placements(file());
    EXPECT_FALSE(placements.load()) << "a first start has nothing to bring back";
    // The negative x is deliberate: a placement left of the origin has to survive the round trip.
    const WindowPlacement kept{{-40, 1200, 1024, 700}, true};
    ASSERT_TRUE(placements.save(kept));
    EXPECT_EQ(placements.load(), kept);
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".new")) << "no half-written copy left";

    const WindowPlacement moved{{10, 20, 960, 640}, false};
    ASSERT_TRUE(placements.save(moved));
    EXPECT_EQ(placements.load(), moved) << "a later save replaces the file whole";
}

TEST_F(WindowPlacementFileTest, AWindowDraggedSmallerThanAllowedComesBackAtTheLeast) {
    const WindowPlacementFile placements(file());
    // Both sides are under the minimum, so both must come back as kSmallest rather than the load
    // being refused.
    ASSERT_TRUE(placements.save({{0, 0, 40, 30}, false}));
    const auto loaded = placements.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->area.width, WindowPlacementFile::kSmallest);
    EXPECT_EQ(loaded->area.height, WindowPlacementFile::kSmallest);
}

TEST_F(WindowPlacementFileTest, AFileThatCannotBeTrustedStartsTheWindowAnew) {
    // Apart from the last, each text is a readable file with a single fault, so a refusal can be
    // put down to that fault. The sizes sit close to the limits: a width of 99 and a height of
    // 16385 are already out.
    const std::vector<std::string> files = {
        "x = 1\ny = 2\nwidth = 960\n",                                          // a key missing
        "x = 1\ny = 2\nwidth = 99\nheight = 640\nfullscreen = false\n",         // too small
        "x = 1\ny = 2\nwidth = 960\nheight = 16385\nfullscreen = false\n",      // too large
        "x = 1e9\ny = 2\nwidth = 960\nheight = 640\nfullscreen = false\n",      // not whole
        "x = 5000000\ny = 2\nwidth = 960\nheight = 640\nfullscreen = false\n",  // too far
        "x = 1\ny = 2\nwidth = 960\nheight = 640\nfullscreen = \"yes\"\n",      // not a flag
        "x = = 1\n",                                                            // not TOML
    };
    for (const std::string& text : files) {
        write(text);
        EXPECT_FALSE(WindowPlacementFile(file()).load()) << text;
    }
}

}  // namespace
