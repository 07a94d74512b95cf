// Moving a save between devices: the check an import makes, a consistent export, and an
// import that replaces every row only after keeping the save as it was.
#include "engine/store/SaveTransfer.h"
#include "engine/base/Log.h"
#include "engine/store/SaveFileCheck.h"
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes a file with plain SQL, past the store's own code, to make rows and tables the store
// would not write. The file is created if it is missing.
void execSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Stays null when the statement succeeds, and sqlite3_free accepts null.
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The kind and integer a file's row holds, as another program reads it.
std::optional<std::pair<int, std::int64_t>> rowOf(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind, int_value FROM kv WHERE key = ?1", -1, &select, nullptr);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::pair<int, std::int64_t>> row;
    // No row leaves the result empty, which the tests use to see that a key is gone.
    if (sqlite3_step(select) == SQLITE_ROW) {
        row.emplace(sqlite3_column_int(select, 0), sqlite3_column_int64(select, 1));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return row;
}

// Tells the check which keys matter: an unknown kind of value under one of these stops an import,
// while under any other key it is let through.
bool usedByTheGame(std::string_view key) {
    return key == "LEVEL" || key == "MONEY" || key == "OLD";
}

class SaveTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a string it can write to and
        // gives each test a folder of its own.
        std::string pattern = (fs::temp_directory_path() / "herodice-transfer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        save_ = dir_ / "save.db";
        file_ = dir_ / "moved.db";
        // Swallows the log lines the tests provoke; TearDown sets an empty sink, so this one does
        // not stay on for later tests.
        Log::setSink([](std::string_view) {});
    }
    void TearDown() override {
        Log::setSink({});
        fs::remove_all(dir_);
    }

    // A save as another device's game left it.
    void writeOtherSave(const std::string& extraRows = "") const {
        {
            // The inner block closes the store before execSql opens the same file.
            auto other = Store::open(file_);
            other->setInt("LEVEL", 7);
            other->setString("WEAPONNAME", "屠龙刀");
        }
        if (!extraRows.empty()) {
            execSql(file_, extraRows);
        }
    }

    fs::path dir_;
    fs::path save_;
    fs::path file_;
};

// One file to examine: make builds it at the given path, and the other fields say what the check
// must answer.
struct CheckCase {
    std::string name;
    std::function<void(const fs::path& file)> make;
    SaveFileCheck::Verdict verdict;
    std::string detail;  // part of it; empty: anything
};

// Found by GoogleTest through the argument's namespace, so a failure shows the case's name instead
// of raw bytes.
void PrintTo(const CheckCase& check, std::ostream* out) {
    *out << check.name;
}

class SaveFileCheckTest : public SaveTransferTest,
                          public ::testing::WithParamInterface<CheckCase> {};

// Starts from a real store with LEVEL at 3, closed before the extra rows go in, so each case
// differs from a good save only by its rows.
void storeWithRows(const fs::path& file, const std::string& rows) {
    { Store::open(file)->setInt("LEVEL", 3); }
    if (!rows.empty()) {
        execSql(file, rows);
    }
}

TEST_P(SaveFileCheckTest, TellsWhatTheFileIsAndChangesNothing) {
    GetParam().make(file_);
    // False for a missing file and for a folder, which have no bytes to compare afterwards.
    const bool exists = fs::is_regular_file(file_);
    const std::string before = exists ? readBytes(file_) : "";
    const SaveFileCheck::Result result = SaveFileCheck::examine(file_, save_, usedByTheGame);
    EXPECT_EQ(result.verdict, GetParam().verdict) << result.detail;
    // An empty expected detail is found at position 0 of any text, so such cases check the verdict
    // alone.
    EXPECT_NE(result.detail.find(GetParam().detail), std::string::npos) << result.detail;
    if (exists) {
        EXPECT_EQ(readBytes(file_), before);
    }
}

using Verdict = SaveFileCheck::Verdict;

INSTANTIATE_TEST_SUITE_P(
    SaveFileCheck, SaveFileCheckTest,
    ::testing::Values(
        CheckCase{"AStore", [](const fs::path& file) { storeWithRows(file, ""); }, Verdict::Fine,
                  ""},
        CheckCase{"IntegersPast32Bits",
                  [](const fs::path& file) {
                      // Kind 0 is an integer row. The largest 64-bit value is far past an int, yet
                      // the file still counts as fine; reading it is where it gets corrected.
                      storeWithRows(file,
                                    "INSERT INTO kv VALUES('MONEY', 0, 9223372036854775807, NULL)");
                  },
                  Verdict::Fine, ""},
        CheckCase{"NewerKindUnderAnotherKey",
                  [](const fs::path& file) {
                      // Kind 2 is not one this build reads, but the key is not used by the game,
                      // so the row does no harm.
                      storeWithRows(file, "INSERT INTO kv VALUES('NEWER_FEATURE', 2, 1, NULL)");
                  },
                  Verdict::Fine, ""},
        CheckCase{"NewerKindUnderAGameKey",
                  [](const fs::path& file) {
                      // The same row under MONEY, which the game does read: the verdict turns to
                      // Newer and the detail names the key.
                      storeWithRows(file, "INSERT INTO kv VALUES('MONEY', 2, 1, NULL)");
                  },
                  Verdict::Newer, "MONEY"},
        CheckCase{"Missing", [](const fs::path&) {}, Verdict::Unreadable, "no such file"},
        CheckCase{"AFolder", [](const fs::path& file) { fs::create_directory(file); },
                  Verdict::Unreadable, "not a file"},
        CheckCase{"RandomBytes",
                  [](const fs::path& file) {
                      // A fixed seed gives the same bytes in every run.
                      std::mt19937 random(7);
                      std::string bytes(8192, '\0');
                      for (char& byte : bytes) {
                          byte = static_cast<char>(random());
                      }
                      writeBytes(file, bytes);
                  },
                  Verdict::Damaged, ""},
        CheckCase{"DamagedStore",
                  [](const fs::path& file) {
                      {
                          auto store = Store::open(file);
                          // 300 values of 100 bytes are at least 30,000 bytes, enough to pass the
                          // 24,576 asked for below.
                          for (int i = 0; i < 300; ++i) {
                              store->setString("KEY" + std::to_string(i), std::string(100, 'v'));
                          }
                      }
                      std::string bytes = readBytes(file);
                      ASSERT_GT(bytes.size(), 6u * 4096);
                      // Overwrites bytes 8192 to 20479. The start of the file with its header
                      // stays whole, so the damage shows only when the content is checked.
                      std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 5 * 4096, '\x5a');
                      writeBytes(file, bytes);
                  },
                  Verdict::Damaged, ""},
        CheckCase{"EmptyFile", [](const fs::path& file) { writeBytes(file, ""); },
                  Verdict::NotASave, "no table"},
        CheckCase{"OtherAppsDatabase",
                  [](const fs::path& file) {
                      execSql(file, "CREATE TABLE scores(name TEXT, points INTEGER)");
                  },
                  Verdict::NotASave, "no table"},
        CheckCase{"TableOfAnotherShape",
                  [](const fs::path& file) {
                      // The table has the right name but lacks the kind and int_value columns, so
                      // finding kv is not enough.
                      execSql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)");
                  },
                  Verdict::NotASave, "other columns"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SaveTransferTest, TheSaveItselfIsNoFileToImport) {
    { Store::open(save_)->setInt("LEVEL", 3); }
    // The link has another path than the save but leads to the same file, so comparing the paths
    // as text would miss it.
    fs::create_symlink(save_, file_);
    EXPECT_EQ(SaveFileCheck::examine(file_, save_, usedByTheGame).verdict, Verdict::TheSaveItself);
}

// The copy holds what the player sees, the changes of the frame not yet committed too, and
// its name never holds half a file: an older file there is replaced whole.
TEST_F(SaveTransferTest, ExportIsOneConsistentCopyUnderItsName) {
    // Not even a database, so the export cannot be writing its rows into what is already there.
    writeBytes(file_, "an older export");
    auto store = Store::open(save_);
    store->setInt("LEVEL", 4);
    store->commit();
    store->setInt("MONEY", 900);  // not committed yet
    store->exportTo(file_);
    EXPECT_EQ(rowOf(file_, "LEVEL"), std::make_pair(0, std::int64_t{4}));
    EXPECT_EQ(rowOf(file_, "MONEY"), std::make_pair(0, std::int64_t{900}));
    EXPECT_TRUE(SaveFileCheck::examine(file_, save_, usedByTheGame).fine());
    std::vector<fs::path> names;
    // Lists the folder after the export, as a leftover partial file would lie beside the finished
    // one.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        names.push_back(entry.path().filename());
    }
    for (const fs::path& name : names) {
        EXPECT_EQ(name.string().find(".part"), std::string::npos) << name;
    }
}

// A store in memory writes its database only when an export or an import needs it: what
// every commit, delete, quiet write and clearing since the last of them left is in the copy.
TEST_F(SaveTransferTest, AStoreInMemoryExportsWhatItHoldsAndImportsOverIt) {
    auto store = Store::inMemory();
    // Committed and then cleared: the copy must not bring this row back, although a commit once
    // held it.
    store->setInt("GONE", 1);
    store->commit();
    store->deleteAll();
    store->setInt("LEVEL", 4);
    store->setString("WEAPONNAME", "木剑");
    store->commit();
    store->setInt("DELETED", 5);
    store->commit();
    // Deletes a row that an earlier commit already holds, so the export has to apply the deletion
    // and not only the writes.
    store->deleteKey("DELETED");
    store->setIntQuietly("PEOPLE", 6);
    store->commit();
    store->exportTo(file_);
    EXPECT_EQ(rowOf(file_, "LEVEL"), std::make_pair(0, std::int64_t{4}));
    EXPECT_EQ(rowOf(file_, "PEOPLE"), std::make_pair(0, std::int64_t{6}));
    EXPECT_TRUE(rowOf(file_, "WEAPONNAME"));
    EXPECT_FALSE(rowOf(file_, "GONE"));
    EXPECT_FALSE(rowOf(file_, "DELETED"));

    // Left uncommitted, and written after an export has already been made: the second copy has to
    // catch up from the first.
    store->setInt("LEVEL", 9);
    store->exportTo(file_);
    EXPECT_EQ(rowOf(file_, "LEVEL"), std::make_pair(0, std::int64_t{9})) << "a second export";

    auto other = Store::inMemory();
    other->setInt("OLD", 1);
    other->commit();
    // Throws away the rows held so far, the committed OLD included, and takes those of the file.
    other->replaceWith(file_);
    EXPECT_EQ(other->getInt("LEVEL"), 9);
    EXPECT_EQ(other->getString("WEAPONNAME"), "木剑");
    EXPECT_FALSE(other->hasKey("OLD"));
    other->setInt("MONEY", 7);
    other->exportTo(file_);
    EXPECT_FALSE(rowOf(file_, "OLD")) << "the import's rows, not the ones before it";
    EXPECT_EQ(rowOf(file_, "MONEY"), std::make_pair(0, std::int64_t{7}));
    EXPECT_EQ(rowOf(file_, "LEVEL"), std::make_pair(0, std::int64_t{9}));

    // A row of a kind this build cannot read comes through as it was, written to or not.
    writeOtherSave("INSERT INTO kv VALUES('NEWER_FEATURE', 5, 77, NULL)");
    // The file still held the last export, so writeOtherSave set its LEVEL from 9 to 7 and added a
    // row of kind 5.
    other->replaceWith(file_);
    // The store cannot read kind 5, so this write must not replace the row: the export still shows
    // kind 5 with 77.
    other->setInt("NEWER_FEATURE", 1);
    other->exportTo(file_);
    EXPECT_EQ(rowOf(file_, "NEWER_FEATURE"), std::make_pair(5, std::int64_t{77}));
    EXPECT_EQ(rowOf(file_, "LEVEL"), std::make_pair(0, std::int64_t{7}));
}

TEST_F(SaveTransferTest, AnExportThatCannotBeWrittenLeavesNothingThere) {
    auto store = Store::open(save_);
    store->setInt("LEVEL", 4);
    const fs::path nowhere = dir_ / "missing-folder" / "moved.db";
    EXPECT_THROW(store->exportTo(nowhere), StoreError);
    // The export does not create the missing folder, and the store goes on holding its rows after
    // the error.
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
    EXPECT_EQ(store->getInt("LEVEL"), 4);
}

TEST_F(SaveTransferTest, ImportReplacesEveryRowAfterKeepingTheSaveBesideIt) {
    writeOtherSave(
        "INSERT INTO kv VALUES('NEWER_FEATURE', 5, 77, NULL);"
        "INSERT INTO kv VALUES('MONEY', 0, 2147483648, NULL)");
    // Kept to compare at the end, since opening a database can be enough to change its file.
    const std::string exported = readBytes(file_);
    {
        auto store = Store::open(save_, usedByTheGame);
        store->setInt("LEVEL", 3);
        store->setInt("OLD", 1);
        // Checks the file, keeps the save under a new name and then replaces the rows. LEVEL 3 and
        // OLD were set just before without a commit, and the backup must hold them too.
        const SaveTransfer::Imported imported =
            SaveTransfer::importInto(*store, file_, usedByTheGame);
        ASSERT_TRUE(imported.check.fine()) << imported.check.detail;
        EXPECT_EQ(imported.backup, dir_ / "save.db.before-import-1");
        EXPECT_EQ(store->getInt("LEVEL"), 7);
        EXPECT_EQ(store->getString("WEAPONNAME"), "屠龙刀");
        // The file holds 2147483648, one more than an int can take, so it is read as the nearest
        // value that fits.
        EXPECT_EQ(store->getInt("MONEY"), 2147483647) << "read as at an open, corrected";
        EXPECT_FALSE(store->hasKey("OLD"));
        // Written after the import, so the rows read below also show that the store still saves to
        // its own file.
        store->setInt("LEVEL", 8);
    }
    // Read only after the block has closed the store, when its last changes are in the file.
    EXPECT_EQ(rowOf(dir_ / "save.db.before-import-1", "LEVEL"), std::make_pair(0, std::int64_t{3}));
    EXPECT_EQ(rowOf(dir_ / "save.db.before-import-1", "OLD"), std::make_pair(0, std::int64_t{1}));
    EXPECT_EQ(rowOf(save_, "LEVEL"), std::make_pair(0, std::int64_t{8}));
    EXPECT_EQ(rowOf(save_, "MONEY"), std::make_pair(0, std::int64_t{2147483647}));
    EXPECT_EQ(rowOf(save_, "NEWER_FEATURE"), std::make_pair(5, std::int64_t{77}))
        << "a row the game does not use comes along as it was";
    EXPECT_FALSE(rowOf(save_, "OLD"));
    EXPECT_EQ(readBytes(file_), exported) << "the imported file is only read";
}

// The file may change between its check and the copy: a copy that fails is a refusal
// like any other, never a crash, and the save keeps every row.
TEST_F(SaveTransferTest, AFileSpoiltAfterItsCheckLeavesTheSaveAsItWas) {
    // Plain words, a file that begins like a database and goes on with filler, and a sound
    // database without the kv table: the copy fails for each in a different way.
    const std::vector<std::function<void()>> spoil = {
        [this] { writeBytes(file_, "not a database at all, only words"); },
        [this] { writeBytes(file_, "SQLite format 3" + std::string(200, '\x5a')); },
        [this] { execSql(file_, "CREATE TABLE scores(name TEXT)"); },
    };
    for (const auto& spoilFile : spoil) {
        // Starts each round without a file, as the SQL of the last case could not run on the words
        // left by the one before.
        fs::remove(file_);
        spoilFile();
        {
            auto store = Store::open(save_, usedByTheGame);
            store->setInt("LEVEL", 3);
            // Calls replaceWith directly, without the check importInto makes first, which is what
            // a file changed after its check comes to.
            EXPECT_THROW(store->replaceWith(file_), StoreError);
            EXPECT_EQ(store->getInt("LEVEL"), 3);
            // A write after the failure shows that the failed copy left no open transaction or
            // attached file in the way.
            store->setInt("MONEY", 4);
        }
        EXPECT_EQ(rowOf(save_, "LEVEL"), std::make_pair(0, std::int64_t{3}));
        EXPECT_EQ(rowOf(save_, "MONEY"), std::make_pair(0, std::int64_t{4})) << "it still saves";
    }
}

TEST_F(SaveTransferTest, ARefusedImportChangesNothingAndKeepsNoBackup) {
    // A missing file, words, a database without the table, and a save whose LEVEL has the unknown
    // kind 3. The last one can be read as a database and is refused only because the game uses
    // that key.
    const std::vector<std::function<void()>> badFiles = {
        [this] { fs::remove(file_); },
        [this] { writeBytes(file_, "not a save"); },
        [this] { execSql(file_, "CREATE TABLE scores(name TEXT)"); },
        [this] { writeOtherSave("INSERT OR REPLACE INTO kv VALUES('LEVEL', 3, 9, NULL)"); },
    };
    for (std::size_t i = 0; i < badFiles.size(); ++i) {
        // Clears what the last round left, so writeOtherSave builds a fresh store and not one on
        // top of another file.
        fs::remove_all(file_);
        badFiles[i]();
        auto store = Store::open(save_, usedByTheGame);
        store->setInt("LEVEL", 3);
        const SaveTransfer::Imported imported =
            SaveTransfer::importInto(*store, file_, usedByTheGame);
        EXPECT_FALSE(imported.check.fine()) << "file " << i;
        // The check comes before the backup is made, so a refusal names no backup and leaves none
        // in the folder.
        EXPECT_TRUE(imported.backup.empty()) << "file " << i;
        EXPECT_FALSE(fs::exists(dir_ / "save.db.before-import-1")) << "file " << i;
        EXPECT_EQ(store->getInt("LEVEL"), 3) << "file " << i;
    }
}

}  // namespace
