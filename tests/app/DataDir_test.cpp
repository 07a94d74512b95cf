/*
 * Checks which data folder is chosen for a given binary path, using a throwaway install prefix in
 * which folders are created step by step; no binary is put there, as the lookup works from the
 * path alone.
 */
#include "app/DataDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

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

TEST_F(DataDirTest, WithoutAnInstalledFolderTheSourceTreeServesNotTheWorkingDirectory) {
    // The prefix has no share folder at this point, so the lookup must fall back to a folder that
    // really holds the pictures.
    const std::filesystem::path found = DataDir::forExecutable(prefix_ / "bin" / "herodice");
    EXPECT_TRUE(std::filesystem::is_directory(found / "pictures")) << found;
    EXPECT_TRUE(found.is_absolute());
}

TEST_F(DataDirTest, ThisTestBinaryFindsTheGamePictures) {
    EXPECT_TRUE(std::filesystem::exists(DataDir::find() / "pictures" / "herodice_icon.png"));
}

TEST_F(DataDirTest, ABuiltFolderIsTheInstalledOneElseTheOneBesideTheBinary) {
    const std::filesystem::path binary = prefix_ / "bin" / "herodice";
    // An empty path means that no such folder was found. The folders are then added from lowest to
    // highest priority, so the last step proves that the installed one wins while the one beside
    // the binary still exists.
    EXPECT_EQ(DataDir::builtForExecutable(binary, "fonts"), std::filesystem::path());

    std::filesystem::create_directories(prefix_ / "bin" / "fonts");
    EXPECT_EQ(DataDir::builtForExecutable(binary, "fonts"), prefix_ / "bin" / "fonts");

    std::filesystem::create_directories(prefix_ / "share" / "herodice" / "fonts");
    EXPECT_EQ(DataDir::builtForExecutable(binary, "fonts"),
              prefix_ / "share" / "herodice" / "fonts");
    EXPECT_EQ(DataDir::builtForExecutable(binary, "icons"), std::filesystem::path());
}

}  // namespace
