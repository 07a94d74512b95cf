/*
 * Checks how a picked file becomes the save: stage puts it beside the save, and takeStaged, meant
 * for the next start, moves the current save to the backup and the staged file into its place.
 * Plain words stand in for databases, as only the moving of files matters here. Each test starts
 * in its own folder and sets up the files that an earlier step would have left.
 */
#include "engine/store/ImportedSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/StoreFile.h"

namespace fs = std::filesystem;

namespace {

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends to the file name itself, so save.db becomes save.db-wal; the / operator would name
// something inside it.
fs::path withSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

class ImportedSaveTest : public testing::Test {
protected:
    // Declared first because both paths below are built from it.
    StoreFile folder_{"imported-save"};
    const fs::path save_ = folder_.path();
    const fs::path picked_ = save_.parent_path() / "picked.db";
};

TEST_F(ImportedSaveTest, NothingStagedLeavesTheSaveAlone) {
    writeBytes(save_, "current");
    EXPECT_FALSE(ImportedSave::takeStaged(save_));
    EXPECT_EQ(readBytes(save_), "current");
    EXPECT_FALSE(fs::exists(ImportedSave::backupFile(save_)));
}

TEST_F(ImportedSaveTest, StagedFileBecomesTheSaveAndTheSaveWithItsLogTheBackup) {
    writeBytes(save_, "current");
    writeBytes(withSuffix(save_, "-wal"), "current log");
    writeBytes(ImportedSave::backupFile(save_), "older backup");
    // The older backup has a log as well; left in place, it would be paired with the new backup.
    writeBytes(withSuffix(ImportedSave::backupFile(save_), "-wal"), "older backup's log");
    writeBytes(picked_, "imported");

    ImportedSave::stage(picked_, save_);
    EXPECT_EQ(readBytes(save_), "current") << "staging waits for the next start";
    ASSERT_TRUE(ImportedSave::takeStaged(save_));

    EXPECT_EQ(readBytes(save_), "imported");
    EXPECT_FALSE(fs::exists(withSuffix(save_, "-wal"))) << "the old log would be replayed";
    EXPECT_EQ(readBytes(ImportedSave::backupFile(save_)), "current");
    EXPECT_EQ(readBytes(withSuffix(ImportedSave::backupFile(save_), "-wal")), "current log");
    EXPECT_FALSE(fs::exists(ImportedSave::stagedFile(save_)));
    EXPECT_FALSE(ImportedSave::takeStaged(save_)) << "taken once only";
}

TEST_F(ImportedSaveTest, StartStoppedBetweenTheMovesKeepsTheBackup) {
    // The state after the save was moved away and before the staged file took its place. With no
    // save to back up, taking the file must leave the existing backup alone.
    writeBytes(ImportedSave::backupFile(save_), "current");
    writeBytes(ImportedSave::stagedFile(save_), "imported");
    ASSERT_TRUE(ImportedSave::takeStaged(save_));
    EXPECT_EQ(readBytes(save_), "imported");
    EXPECT_EQ(readBytes(ImportedSave::backupFile(save_)), "current");
}

TEST_F(ImportedSaveTest, UnstagedFileIsNeverTaken) {
    writeBytes(save_, "current");
    writeBytes(picked_, "imported");
    ImportedSave::stage(picked_, save_);
    ImportedSave::unstage(save_);
    EXPECT_FALSE(ImportedSave::takeStaged(save_));
    EXPECT_EQ(readBytes(save_), "current");
}

}  // namespace
