/*
 * Prepares one file per case, hands its path to SaveFileCheck::examine and compares the verdict.
 * Each FileCase carries its own maker, which the parameterised test runs just before the check.
 * The damaged files begin as a true export, so only the damage sets them apart from the case that
 * passes.
 */
#include "platform/SaveFileCheck.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/Store.h"
#include "support/StoreFile.h"

namespace fs = std::filesystem;
using Verdict = SaveFileCheck::Verdict;

namespace {

void writeBytes(const fs::path& path, const std::string& bytes) {
    // Truncating matters to the cases that write over an export: a shorter text must not leave the
    // old tail behind it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // istreambuf_iterator hands over each raw byte; istream_iterator would skip bytes that look
    // like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when there is none, so a maker can start from an empty path.
    // ASSERT_EQ returns from the function it stands in, which is why this helper returns void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A save as export writes it: enough rows for the table to span several pages.
void writeExport(const fs::path& file) {
    const std::unique_ptr<Store> store = Store::inMemory();
    for (int key = 0; key < 200; ++key) {
        store->setString("story" + std::to_string(key), "勇者走过第" + std::to_string(key) + "格");
    }
    store->setInt("DAY", 7);
    store->writeCopy(file);
}

struct FileCase {
    const char* name;
    // Gets a path at which nothing exists yet; the Missing case depends on that, since its maker
    // does nothing.
    std::function<void(const fs::path&)> make;
    Verdict verdict;
};

class SaveFileCheckTest : public testing::TestWithParam<FileCase> {
protected:
    StoreFile folder_{"save-file-check"};
};

TEST_P(SaveFileCheckTest, NamesWhatTheFileIs) {
    const fs::path file = folder_.path().parent_path() / "picked.db";
    GetParam().make(file);
    EXPECT_EQ(SaveFileCheck::examine(file), GetParam().verdict);
}

// SQLite takes a file of zero bytes for an empty database, hence NotASave and not NotADatabase for
// EmptyFile. The lambda at the end makes each case's name part of its test's name, so names must
// be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileCheckTest,
    testing::Values(FileCase{"ExportedSave", writeExport, Verdict::Save},
                    FileCase{"Missing", [](const fs::path&) {}, Verdict::Unreadable},
                    FileCase{"Folder", [](const fs::path& file) { fs::create_directory(file); },
                             Verdict::Unreadable},
                    FileCase{"TextFile",
                             [](const fs::path& file) {
                                 // The 4000 letters make the file far longer than SQLite's header
                                 // of 100 bytes, so it is not merely too short to be a database.
                                 writeBytes(
                                     file, "勇者的日记：今天走了三格。\n" + std::string(4000, 'x'));
                             },
                             Verdict::NotADatabase},
                    // A header cut short of its first page.
                    FileCase{"CutAfterTheHeader",
                             [](const fs::path& file) {
                                 writeExport(file);
                                 // SQLite's header is exactly the first 100 bytes, so the file
                                 // still presents itself as a database with nothing behind that.
                                 writeBytes(file, readBytes(file).substr(0, 100));
                             },
                             Verdict::Damaged},
                    // The table's pages overwritten in the middle of the file, its header intact.
                    FileCase{"OverwrittenPages",
                             [](const fs::path& file) {
                                 writeExport(file);
                                 std::string bytes = readBytes(file);
                                 // Bytes 2048 to 4095 are swapped for as many others, so the size
                                 // stays the same; this makes sure the range lies within the file.
                                 ASSERT_GT(bytes.size(), 4096u);
                                 bytes.replace(2048, 2048, std::string(2048, '\x5a'));
                                 writeBytes(file, bytes);
                             },
                             Verdict::Damaged},
                    FileCase{"EmptyFile", [](const fs::path& file) { writeBytes(file, ""); },
                             Verdict::NotASave},
                    FileCase{"AnotherProgramsDatabase",
                             [](const fs::path& file) {
                                 runSql(file,
                                        "CREATE TABLE notes(title TEXT, body TEXT);"
                                        "INSERT INTO notes VALUES('a', 'b')");
                             },
                             Verdict::NotASave},
                    FileCase{"KvTableWithOtherColumns",
                             [](const fs::path& file) {
                                 // The table's name alone does not make a save: the columns count
                                 // too.
                                 runSql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)");
                             },
                             Verdict::NotASave}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

}  // namespace
