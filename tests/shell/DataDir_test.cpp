/*
 * Checks which folder the game's data, icons, other built files and browser build are taken from,
 * given the path of its binary. Each test but one lays out folders under a temporary prefix and
 * asks for prefix/bin/herodice or a binary in a build tree; the binary is never created, so the
 * answers rest on the folders around its path. The installed share/herodice folder comes before a
 * folder beside the binary, and an empty path means that nothing was found.
 */
#include "shell/DataDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Starts each test with a prefix that holds only an empty bin folder, so a folder that a lookup
// finds there was made by the test itself.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix_ = std::filesystem::temp_directory_path() /
                  ("herodice-prefix-" + std::to_string(::getpid()));
        std::filesystem::remove_all(prefix_);
        std::filesystem::create_directories(prefix_ / "bin");
    }
    void TearDown() override { std::filesystem::remove_all(prefix_); }

    std::filesystem::path prefix_;
};

TEST_F(DataDirTest, AnInstalledBinaryReadsTheShareFolderOfItsOwnPrefix) {
    std::filesystem::create_directories(prefix_ / "share" / "herodice" / "pictures");
    EXPECT_EQ(DataDir::forExecutable(prefix_ / "bin" / "herodice"), prefix_ / "share" / "herodice");
}

TEST_F(DataDirTest, InTheBuildTreeTheAssetsBesideTheBinaryServe) {
    std::filesystem::create_directories(prefix_ / "bin" / "assets" / "pictures");
    EXPECT_EQ(DataDir::forExecutable(prefix_ / "bin" / "herodice"), prefix_ / "bin" / "assets");
}

// Both folders exist here, so this pins the order, which the two tests above cannot show with one
// folder each.
TEST_F(DataDirTest, TheInstalledFolderComesBeforeAnAssetsFolderBesideTheBinary) {
    std::filesystem::create_directories(prefix_ / "bin" / "assets" / "pictures");
    std::filesystem::create_directories(prefix_ / "share" / "herodice" / "pictures");
    EXPECT_EQ(DataDir::forExecutable(prefix_ / "bin" / "herodice"), prefix_ / "share" / "herodice");
}

TEST_F(DataDirTest, WithNeitherFolderNothingIsFoundNotEvenTheWorkingDirectory) {
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::create_directories(prefix_ / "work" / "assets" / "pictures");
    // The working directory belongs to the whole process, so it is put back right after the
    // lookup, before the check and before TearDown() removes the folder it points into.
    std::filesystem::current_path(prefix_ / "work");
    const std::filesystem::path found = DataDir::forExecutable(prefix_ / "bin" / "herodice");
    std::filesystem::current_path(here);
    EXPECT_TRUE(found.empty()) << found;
}

// One prefix grows step by step: no icons gives an empty path, a table beside the binary is then
// used, and an installed table takes over although the first is still there.
TEST_F(DataDirTest, IconsComeFromTheInstalledShareFolderElseFromBesideTheBinary) {
    const std::filesystem::path binary = prefix_ / "bin" / "herodice";
    EXPECT_TRUE(DataDir::iconsForExecutable(binary).empty()) << "no icon table anywhere";

    std::filesystem::create_directories(prefix_ / "bin" / "icons");
    std::ofstream(prefix_ / "bin" / "icons" / "icons.txt") << "dice/6 dice-six-faces-six\n";
    EXPECT_EQ(DataDir::iconsForExecutable(binary), prefix_ / "bin" / "icons");

    const std::filesystem::path installed = prefix_ / "share" / "herodice" / "icons";
    std::filesystem::create_directories(installed);
    std::ofstream(installed / "icons.txt") << "dice/6 dice-six-faces-six\n";
    EXPECT_EQ(DataDir::iconsForExecutable(binary), installed);
}

// The one test that uses the real data: find() takes no path, so the picture must be reachable
// from where this test runs.
TEST_F(DataDirTest, ThisTestBinaryFindsTheGamePictures) {
    EXPECT_TRUE(std::filesystem::exists(DataDir::find() / "pictures" / "herodice_icon.png"));
}

TEST_F(DataDirTest, ABuiltFolderIsTheInstalledOneElseTheOneBesideTheBinary) {
    const std::filesystem::path binary = prefix_ / "bin" / "herodice";
    EXPECT_EQ(DataDir::builtForExecutable(binary, "fonts"), std::filesystem::path());

    std::filesystem::create_directories(prefix_ / "bin" / "fonts");
    EXPECT_EQ(DataDir::builtForExecutable(binary, "fonts"), prefix_ / "bin" / "fonts");

    std::filesystem::create_directories(prefix_ / "share" / "herodice" / "fonts");
    EXPECT_EQ(DataDir::builtForExecutable(binary, "fonts"),
              prefix_ / "share" / "herodice" / "fonts");
    // Only fonts folders have been made, so asking for icons must still find nothing: one built
    // folder does not stand in for another.
    EXPECT_EQ(DataDir::builtForExecutable(binary, "icons"), std::filesystem::path());
}

TEST_F(DataDirTest, TheBrowserBuildIsTheSourceTreesBesideABuildTreeBinaryOnly) {
    // A source tree with a build folder inside it, its binary linked to the assets.
    const std::filesystem::path source = prefix_ / "source";
    const std::filesystem::path buildTree = source / "build" / "release";
    std::filesystem::create_directories(source / "assets" / "pictures");
    std::filesystem::create_directories(buildTree);
    // This link is what ties the binary to its source tree: it leads to source/assets, and the
    // browser build is expected in build/web beside that assets folder.
    std::filesystem::create_directory_symlink(source / "assets", buildTree / "assets");
    const std::filesystem::path built = buildTree / "herodice";
    EXPECT_TRUE(DataDir::webBuildForExecutable(built).empty()) << "build/web not made yet";

    std::filesystem::create_directories(source / "build" / "web");
    EXPECT_EQ(DataDir::webBuildForExecutable(built),
              std::filesystem::canonical(source / "build" / "web"));

    // An installed game has its data but no link into a source tree: no browser build, even
    // with a folder of that name nearby.
    std::filesystem::create_directories(prefix_ / "share" / "herodice" / "pictures");
    std::filesystem::create_directories(prefix_ / "build" / "web");
    // At this point bin has no assets entry at all; the next check adds a real folder there and
    // expects the same empty answer.
    EXPECT_TRUE(DataDir::webBuildForExecutable(prefix_ / "bin" / "herodice").empty());
    // A real folder named assets (a copy, not the build's link) is no build tree either.
    std::filesystem::create_directories(prefix_ / "bin" / "assets" / "pictures");
    EXPECT_TRUE(DataDir::webBuildForExecutable(prefix_ / "bin" / "herodice").empty());
}

}  // namespace
