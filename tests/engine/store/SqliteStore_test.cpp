/*
 * Exercises Store, the game's key-value save, through its public calls and through the file it
 * leaves behind. The tests write through a Store, then check the result by reading it back, by
 * closing and reopening it, or through a raw SQLite connection that bypasses the Store. The
 * fixtures give each test its own directory and collect log lines, so a test can also count and
 * match what was logged. The path runs from pending values in memory, through commit into the
 * write-ahead log, to checkpoint into the main file. Later tests add damaged files, newer saves,
 * locks, links, killed processes and a full disk.
 */
#include "engine/base/Log.h"
#include "engine/store/SaveLock.h"
#include "engine/store/Store.h"
#include "support/FailingDisk.h"
#include "support/SavedCopy.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string rather than an error, so a comparison against
// known non-empty content also proves that the file exists.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates what was there, and creates the file even when bytes is empty. The stream closes on
// return, so the content is in place before a Store opens the path.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Uses += because /= would start a new path component: "save.db" with "-wal" must give
// "save.db-wal", the neighbour SQLite uses, and not "save.db/-wal".
fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// A second connection to the same file, as another process would see it.
class RawDatabase {
public:
    // The create flag lets the invalid-file cases build a foreign database from nothing, while
    // other tests open a save that a Store has already made.
    explicit RawDatabase(const fs::path& path) {
        sqlite3_open_v2(path.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
    }
    ~RawDatabase() { sqlite3_close_v2(db_); }
    // The object owns its connection, and a copy would close the same handle twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // ASSERT_EQ leaves only this function when the SQL fails. The test is marked as failed, but
    // its body goes on after the call.
    void exec(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    // No value means that no row has this key. A row whose int_value is NULL reads as 0, because
    // that is what SQLite converts NULL to. The row's kind is not looked at, so rows the Store
    // refuses to interpret can still be inspected.
    std::optional<std::int64_t> storedInt(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT int_value FROM kv WHERE key = ?1", -1, &statement, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key, so the binding does not
        // depend on how long the caller's string lives.
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::int64_t> value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }

    std::optional<std::string> storedText(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT text_value FROM kv WHERE key = ?1", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // A NULL column gives a null pointer, which becomes an empty string so that no value
            // still means "no such row". The text is copied here because finalizing the statement
            // frees SQLite's buffer.
            value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// The value a kill at this moment would leave on disk.
std::optional<std::int64_t> storedOnDisk(const fs::path& save, const std::string& key) {
    // The connection is opened on what savedCopy returns and not on the save, so looking does not
    // put a second SQLite connection on the file the Store under test is using. The temporary
    // closes at the end of the statement.
    return RawDatabase(savedCopy(save)).storedInt(key);
}

std::optional<std::string> storedTextOnDisk(const fs::path& save, const std::string& key) {
    return RawDatabase(savedCopy(save)).storedText(key);
}

// Base of every fixture here. Stores that are local to a test body are destroyed before TearDown
// runs, so the lines they log while closing still reach logLines_ and their files are still there
// to be written.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "herodice-store-XXXXXX").string();
        // mkdtemp replaces the X characters inside pattern itself, so the real name can be taken
        // from pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "save.db";
        // The sink captures this fixture, which is why TearDown has to replace it before the
        // object goes away. Each line is copied into a string, since a string_view does not own
        // its text.
        Log::setSink([this](std::string_view line) { logLines_.emplace_back(line); });
    }

    void TearDown() override {
        Log::setSink({});
        fs::remove_all(dir_);
    }

    // The test's private directory, removed with everything in it by TearDown.
    fs::path dir_;
    // The save most tests open. SetUp only names it and creates no file, so the first Store::open
    // of a test starts without one.
    fs::path path_;
    // Lines logged since SetUp, in order. Tests that count them rely on nothing else having logged
    // before, or clear the list first.
    std::vector<std::string> logLines_;
};

// Behaviour every store shares, whether it lives in a file or in memory.
class SqliteStoreSemanticsTest : public TempDirTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the backing: true opens path_, false keeps the store in memory. Each
    // TEST_P of this suite therefore runs twice and may assert only what holds for both.
    std::unique_ptr<Store> makeStore() {
        return GetParam() ? Store::open(path_) : Store::inMemory();
    }
};

// Nothing is committed here, so the reads have to be answered from pending writes. The second
// write to MONEY must win over the first.
TEST_P(SqliteStoreSemanticsTest, WritesAreReadBackAtOnce) {
    auto store = makeStore();
    store->setInt("MONEY", 120);
    store->setString("WEAPONNAME", "木剑");
    EXPECT_EQ(store->getInt("MONEY"), 120);
    EXPECT_EQ(store->getString("WEAPONNAME"), "木剑");
    store->setInt("MONEY", 80);
    EXPECT_EQ(store->getInt("MONEY"), 80);
}

TEST_P(SqliteStoreSemanticsTest, AbsentKeysGiveTheDefault) {
    auto store = makeStore();
    EXPECT_FALSE(store->hasKey("LEVEL"));
    EXPECT_EQ(store->getInt("LEVEL"), 0);
    EXPECT_EQ(store->getInt("LEVEL", 7), 7);
    EXPECT_EQ(store->getString("LEVEL"), "");
    EXPECT_EQ(store->getString("LEVEL", "无"), "无");
}

// The last write decides the kind, and there is no conversion between kinds. After
// setString("DAY", "3") the text is not parsed as a number, so getInt with default -1 gives -1 and
// not 3.
TEST_P(SqliteStoreSemanticsTest, AKeyHoldsOneKindAndTheOtherReadsAsDefault) {
    auto store = makeStore();
    store->setInt("DAY", 3);
    EXPECT_TRUE(store->hasKey("DAY"));
    EXPECT_EQ(store->getString("DAY", "none"), "none");

    store->setString("DAY", "3");
    EXPECT_TRUE(store->hasKey("DAY"));
    EXPECT_EQ(store->getString("DAY"), "3");
    EXPECT_EQ(store->getInt("DAY", -1), -1);

    store->setInt("DAY", 4);
    EXPECT_EQ(store->getInt("DAY"), 4);
    EXPECT_EQ(store->getString("DAY", "none"), "none");
}

TEST_P(SqliteStoreSemanticsTest, DeleteKeyRemovesOnlyThatKey) {
    auto store = makeStore();
    store->setInt("TALENTS1", 1);
    store->setString("TALENTS2", "火球");
    store->deleteKey("TALENTS1");
    // Deleting a key that was never set must be harmless.
    store->deleteKey("NEVERSET");
    EXPECT_FALSE(store->hasKey("TALENTS1"));
    EXPECT_EQ(store->getInt("TALENTS1", -1), -1);
    EXPECT_EQ(store->getString("TALENTS2"), "火球");
}

// The order covers three states: A and B are already committed, C is only pending, and D is
// written after deleteAll but before the next commit. The delete must take the first three and
// must not swallow D when both are committed together.
TEST_P(SqliteStoreSemanticsTest, DeleteAllForgetsEveryKeyButNotLaterWrites) {
    auto store = makeStore();
    store->setInt("A", 1);
    store->setString("B", "b");
    store->commit();
    store->setInt("C", 3);
    store->deleteAll();
    store->setInt("D", 4);
    store->commit();
    EXPECT_FALSE(store->hasKey("A"));
    EXPECT_FALSE(store->hasKey("B"));
    EXPECT_FALSE(store->hasKey("C"));
    EXPECT_EQ(store->getInt("D"), 4);
}

TEST_P(SqliteStoreSemanticsTest, KeysAreTheKeysHoldingAValue) {
    auto store = makeStore();
    store->setInt("A", 1);
    store->setString("B", "b");
    // A quiet write counts as a held value straight away, so C must be listed although no commit
    // has happened.
    store->setIntQuietly("C", 3);
    store->deleteKey("A");
    std::vector<std::string> keys = store->keys();
    // Sorted before comparing, so the test does not depend on the order in which keys() returns
    // them.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "C"}));
}

// Turns the bool into a readable suffix, so a failure says whether the file or the memory variant
// broke.
INSTANTIATE_TEST_SUITE_P(SqliteStore, SqliteStoreSemanticsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

using SqliteStoreTest = TempDirTest;

// commit and checkpoint are called on purpose: with no file behind the store they must still be
// accepted, and must leave nothing in the test's directory.
TEST_F(SqliteStoreTest, InMemoryStoreHasNoFile) {
    auto store = Store::inMemory();
    store->setInt("A", 1);
    store->commit();
    store->checkpoint();
    EXPECT_TRUE(store->path().empty());
    EXPECT_FALSE(store->movedAside());
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SqliteStoreTest, OtherConnectionsSeeWritesOnlyAfterCommit) {
    auto store = Store::open(path_);
    store->setInt("MONEY", 500);
    // Checked while the write is pending. The Store itself already answers 500, but the disk must
    // not know the key yet.
    EXPECT_EQ(storedOnDisk(path_, "MONEY"), std::nullopt);
    store->commit();
    EXPECT_EQ(storedOnDisk(path_, "MONEY"), 500);
}

// A value that grows on its own every second costs no transaction of its own: it waits
// for a commit with a real change, or for commitAll, and reads back exactly meanwhile.
TEST_F(SqliteStoreTest, QuietWritesWaitForARealChangeOrCommitAll) {
    auto store = Store::open(path_);
    // Only the quiet value is pending at the following commit, so that commit must leave it
    // unwritten while getInt already returns 7.
    store->setIntQuietly("chess (1)supportPeople", 7);
    EXPECT_EQ(store->getInt("chess (1)supportPeople"), 7);
    store->commit();
    EXPECT_EQ(storedOnDisk(path_, "chess (1)supportPeople"), std::nullopt);

    // One plain change is enough to make the next commit write, and the waiting 7 goes along in
    // it.
    store->setInt("MONEY", 500);
    store->commit();
    EXPECT_EQ(storedOnDisk(path_, "chess (1)supportPeople"), 7);
    EXPECT_EQ(storedOnDisk(path_, "MONEY"), 500);

    // Repeats the wait with a row already on disk: the old 7 must stay there through commit, and
    // only commitAll may replace it with 8.
    store->setIntQuietly("chess (1)supportPeople", 8);
    store->commit();
    EXPECT_EQ(storedOnDisk(path_, "chess (1)supportPeople"), 7);
    store->commitAll();
    EXPECT_EQ(storedOnDisk(path_, "chess (1)supportPeople"), 8);
}

// A timer's mark of its last tick, rewritten every second, waits the same way; writing the
// text it already holds changes nothing at all.
TEST_F(SqliteStoreTest, QuietTextWaitsForARealChangeOrCommitAll) {
    auto store = Store::open(path_);
    store->setStringQuietly("FixedTimeCallbackshop", "100");
    EXPECT_EQ(store->getString("FixedTimeCallbackshop"), "100");
    store->commit();
    EXPECT_EQ(storedTextOnDisk(path_, "FixedTimeCallbackshop"), std::nullopt);
    // Taken after the first quiet commit, so the comparison below shows that repeating such a
    // commit does not write to the file either.
    const std::uint64_t writes = store->fileWrites();
    store->commit();
    EXPECT_EQ(store->fileWrites(), writes) << "a quiet change alone writes nothing";

    store->setInt("MONEY", 500);
    store->commit();
    EXPECT_EQ(storedTextOnDisk(path_, "FixedTimeCallbackshop"), "100");

    store->setStringQuietly("FixedTimeCallbackshop", "101");
    store->commit();
    EXPECT_EQ(storedTextOnDisk(path_, "FixedTimeCallbackshop"), "100");
    store->commitAll();
    EXPECT_EQ(storedTextOnDisk(path_, "FixedTimeCallbackshop"), "101");

    // Even commitAll must write nothing here, because the text set next equals the "101" already
    // stored.
    const std::uint64_t settled = store->fileWrites();
    store->setStringQuietly("FixedTimeCallbackshop", "101");
    store->commitAll();
    EXPECT_EQ(store->fileWrites(), settled);
}

// A plain write after a quiet one is a real change; quitting writes what is still quiet.
TEST_F(SqliteStoreTest, QuietWritesReachTheDiskAtExitAndYieldToPlainOnes) {
    {
        auto store = Store::open(path_);
        store->setIntQuietly("chess (12)supportPeople", 3);
        // The plain 0 replaces the quiet 3 still waiting under the same key and makes the key a
        // real change. The ordinary commit then has to write 0.
        store->setInt("chess (12)supportPeople", 0);
        store->commit();
        EXPECT_EQ(storedOnDisk(path_, "chess (12)supportPeople"), 0);
        // Left quiet with no commit after it, so only the destructor at the end of this block can
        // bring 41 to the file.
        store->setIntQuietly("chess (20)supportPeople", 41);
    }
    auto store = Store::open(path_);
    EXPECT_EQ(store->getInt("chess (20)supportPeople"), 41);
}

// The cases cover both ends of the 32-bit range, text outside ASCII in keys and values, an empty
// string, and quotes with SQL syntax in a key. The last must come back as ordinary text and leave
// the table intact.
TEST_F(SqliteStoreTest, ValuesSurviveReopen) {
    struct Case {
        std::string key;
        // The alternative held decides whether setInt or setString is used, and which kind is
        // expected after reopening.
        std::variant<std::int32_t, std::string> value;
    };
    const std::vector<Case> cases = {
        {"MONEY", 1234},
        {"NEGATIVE", -56},
        {"MAX", std::numeric_limits<std::int32_t>::max()},
        {"MIN", std::numeric_limits<std::int32_t>::min()},
        {"PROESS_TEXT", std::string("你来到了一座小镇，镇上的铁匠向你招手。")},
        {"英雄名字", std::string("张三丰")},
        {"EMOJI", std::string("🎲⚀⚅")},
        {"EMPTY", std::string()},
        {"QUOTE'); DROP TABLE kv; --", std::string("x'y\"z")},
    };
    {
        auto store = Store::open(path_);
        // MONEY is first set as text and then, through its entry in cases, as 1234. The earlier
        // kind must not survive into the file.
        store->setString("MONEY", "will become an int");
        for (const Case& c : cases) {
            if (const auto* number = std::get_if<std::int32_t>(&c.value)) {
                store->setInt(c.key, *number);
            } else {
                store->setString(c.key, std::get<std::string>(c.value));
            }
        }
        store->commit();
    }
    auto store = Store::open(path_);
    EXPECT_FALSE(store->movedAside());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Needed for the EMPTY case: hasKey tells a stored empty string from a missing key.
        ASSERT_TRUE(store->hasKey(c.key));
        if (const auto* number = std::get_if<std::int32_t>(&c.value)) {
            EXPECT_EQ(store->getInt(c.key, 99), *number);
            // Asking for the other kind with a recognisable default shows that the kind was
            // restored as well as the value.
            EXPECT_EQ(store->getString(c.key, "default"), "default");
        } else {
            EXPECT_EQ(store->getString(c.key, "default"), std::get<std::string>(c.value));
            EXPECT_EQ(store->getInt(c.key, 99), 99);
        }
    }
}

TEST_F(SqliteStoreTest, DestructorCommitsPendingWrites) {
    {
        auto store = Store::open(path_);
        store->setInt("DIAMONDS", 9);
    }
    // The whole chain is one statement. The temporary Store closes at its end, which lets other
    // tests use the same form to write a value, commit it and release the save in one line.
    EXPECT_EQ(Store::open(path_)->getInt("DIAMONDS"), 9);
}

// Three histories end in a delete: B was committed first, C was committed and then changed again,
// and D never reached the file. The destructor writes the outcome, and only A may remain after
// reopening.
TEST_F(SqliteStoreTest, DeletesSurviveReopen) {
    {
        auto store = Store::open(path_);
        store->setInt("A", 1);
        store->setInt("B", 2);
        store->setInt("C", 3);
        store->commit();
        store->deleteKey("B");
        store->setInt("C", 30);
        store->deleteKey("C");
        store->setInt("D", 4);
        store->deleteKey("D");
    }
    auto store = Store::open(path_);
    EXPECT_EQ(store->getInt("A"), 1);
    EXPECT_FALSE(store->hasKey("B"));
    EXPECT_FALSE(store->hasKey("C"));
    EXPECT_FALSE(store->hasKey("D"));
}

TEST_F(SqliteStoreTest, DeleteAllLeavesAnEmptyFile) {
    {
        auto store = Store::open(path_);
        for (int i = 0; i < 50; ++i) {
            store->setInt("KEY" + std::to_string(i), i);
        }
        store->commit();
        store->deleteAll();
        store->commit();
    }
    auto store = Store::open(path_);
    EXPECT_FALSE(store->hasKey("KEY0"));
    EXPECT_FALSE(store->hasKey("KEY49"));
    EXPECT_EQ(storedOnDisk(path_, "KEY0"), std::nullopt);
}

// Compares size and modification time of both the main file and the log, so that either an append
// or a rewrite in place would show.
TEST_F(SqliteStoreTest, CommitWithNothingChangedTouchesNoFile) {
    struct Stamp {
        std::uintmax_t size;
        fs::file_time_type modified;
        bool operator==(const Stamp&) const = default;
    };
    const auto stampOf = [](const fs::path& file) {
        return Stamp{fs::file_size(file), fs::last_write_time(file)};
    };
    // The log has to exist when it is stamped, since file_size throws for a missing file. It does
    // because the store stays open after its first commit.
    const fs::path wal = withSuffix(path_, "-wal");

    auto store = Store::open(path_);
    store->setInt("MONEY", 10);
    store->setString("WEAPONNAME", "铁剑");
    store->commit();
    const Stamp dbBefore = stampOf(path_);
    const Stamp walBefore = stampOf(wal);

    store->commit();
    // Writing the value a key already holds, or deleting an absent key, is no change.
    store->setInt("MONEY", 10);
    store->setString("WEAPONNAME", "铁剑");
    store->deleteKey("NEVERSET");
    store->commit();
    EXPECT_EQ(stampOf(path_), dbBefore);
    EXPECT_EQ(stampOf(wal), walBefore);

    // The counterpart to the checks above: a real change does alter the log's stamp, so equal
    // stamps mean something.
    store->setInt("MONEY", 11);
    store->commit();
    EXPECT_NE(stampOf(wal), walBefore);
}

TEST_F(SqliteStoreTest, CommitsStayInTheLogUntilCheckpoint) {
    // Well past the 1000 pages at which SQLite would checkpoint on its own.
    constexpr int kFrames = 1200;
    auto store = Store::open(path_);
    for (int frame = 1; frame <= kFrames; ++frame) {
        store->setInt("FRAME", frame);
        store->commit();
    }
    const fs::path copy = dir_ / "copy.db";
    // Copies the main file alone, without its -wal neighbour, so opening the copy shows only what
    // has been folded in. Before the checkpoint FRAME is absent and reads as -1; afterwards it is
    // 1200.
    fs::copy_file(path_, copy);
    EXPECT_EQ(Store::open(copy)->getInt("FRAME", -1), -1);

    store->checkpoint();
    fs::copy_file(path_, copy, fs::copy_options::overwrite_existing);
    EXPECT_EQ(Store::open(copy)->getInt("FRAME", -1), kFrames);
}

TEST_F(SqliteStoreTest, FailedCommitKeepsChangesAndLogsOnce) {
    // Declared before the store, so it is destroyed after it and is still in place when the store
    // closes.
    FailingDisk disk;
    auto store = Store::open(path_);
    store->setInt("MONEY", 1);
    store->commit();

    disk.setFull(true);
    store->setInt("MONEY", 2);
    store->setString("DIETIME", "638000000000000000");
    // Both commits fail, but only one line may be logged for them. A store that commits every
    // frame would otherwise repeat the line for as long as the disk is full.
    store->commit();
    store->commit();
    EXPECT_EQ(store->getInt("MONEY"), 2);
    EXPECT_EQ(storedOnDisk(path_, "MONEY"), 1);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find(path_.string()), std::string::npos) << logLines_[0];

    disk.setFull(false);
    // No value is set again before this commit, so it can succeed only if the failed ones kept
    // MONEY and DIETIME pending.
    store->commit();
    EXPECT_EQ(storedOnDisk(path_, "MONEY"), 2);
    store.reset();
    EXPECT_EQ(Store::open(path_)->getString("DIETIME"), "638000000000000000");
}

// The two missing levels must be created on the way, and path() must give back the path that was
// asked for.
TEST_F(SqliteStoreTest, CreatesMissingDirectories) {
    const fs::path nested = dir_ / "a" / "b" / "save.db";
    {
        auto store = Store::open(nested);
        EXPECT_EQ(store->path(), nested);
        store->setInt("LEVEL", 2);
    }
    EXPECT_EQ(Store::open(nested)->getInt("LEVEL"), 2);
}

// SQLite treats a zero-byte file as an empty database, so this is a fresh start and not damage:
// nothing is moved aside.
TEST_F(SqliteStoreTest, EmptyFileBecomesAStore) {
    writeBytes(path_, "");
    {
        auto store = Store::open(path_);
        EXPECT_FALSE(store->movedAside());
        store->setInt("LEVEL", 1);
    }
    EXPECT_EQ(Store::open(path_)->getInt("LEVEL"), 1);
}

TEST_F(SqliteStoreTest, RowsOfAnUnknownKindAreSkippedAndKept) {
    // Creates the kv table, stores LEVEL and closes again, all in one statement. The raw inserts
    // that follow need that table.
    Store::open(path_)->setInt("LEVEL", 3);
    {
        RawDatabase other(path_);
        // The columns are key, kind, int_value and text_value. Elsewhere in these tests kind 0
        // marks a number and 1 a text, so 7, 2 and 'int' are all unknown. HUGE is skipped because
        // of its kind and not brought into range as a kind 0 row would be.
        other.exec(
            "INSERT INTO kv VALUES('FLOAT', 7, NULL, '1.5');"
            "INSERT INTO kv VALUES('HUGE', 2, 1099511627776, NULL);"
            "INSERT INTO kv VALUES('TEXTKIND', 'int', 4, NULL)");
    }
    {
        auto store = Store::open(path_);
        EXPECT_FALSE(store->movedAside());
        EXPECT_EQ(store->getInt("LEVEL"), 3);
        EXPECT_FALSE(store->hasKey("FLOAT"));
        EXPECT_FALSE(store->hasKey("HUGE"));
        EXPECT_FALSE(store->hasKey("TEXTKIND"));
        // Three skipped rows share one summary line.
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_NE(logLines_[0].find("skipped 3"), std::string::npos) << logLines_[0];
        // Makes the store write when it closes, so the check of HUGE below proves that a real
        // commit leaves skipped rows alone.
        store->setInt("LEVEL", 4);
    }
    EXPECT_EQ(RawDatabase(path_).storedInt("HUGE"), 1099511627776);
}

// A newer save's value must survive an older build that starts on it and writes its
// defaults, as the game does for every value it owns.
TEST_F(SqliteStoreTest, RowsOfAnUnknownKindAreNeverOverwritten) {
    Store::open(path_)->setInt("LEVEL", 3);
    RawDatabase(path_).exec(
        "INSERT INTO kv VALUES('FLOAT', 7, NULL, '1.5');"
        "INSERT INTO kv VALUES('HUGE', 2, 1099511627776, NULL);"
        "INSERT INTO kv VALUES('QUIET', 9, 5, NULL)");
    {
        auto store = Store::open(path_);
        // Drops the line logged on opening, so the count below covers only the writes to kept
        // keys.
        logLines_.clear();
        store->setString("FLOAT", "0");
        store->setInt("HUGE", 0);
        // HUGE is written twice, and FLOAT is written and later deleted, yet each key may log only
        // once. With QUIET that makes three lines for five attempts.
        store->setInt("HUGE", 1);
        store->setIntQuietly("QUIET", 2);
        store->deleteKey("FLOAT");
        store->setInt("LEVEL", 4);
        store->commitAll();
        // Memory and file differ on purpose here: the session sees 1, while the row on disk keeps
        // 1099511627776.
        EXPECT_EQ(store->getInt("HUGE"), 1) << "the game plays on with the value it set";
        ASSERT_EQ(logLines_.size(), 3u) << "one line for each kept key";
        EXPECT_NE(logLines_[0].find("FLOAT"), std::string::npos) << logLines_[0];
    }
    {
        RawDatabase after(path_);
        EXPECT_EQ(after.storedInt("HUGE"), 1099511627776);
        EXPECT_EQ(after.storedInt("QUIET"), 5);
        EXPECT_EQ(after.storedInt("LEVEL"), 4);
    }
    EXPECT_EQ(Store::open(path_)->getInt("LEVEL"), 4);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Queries directly because RawDatabase has no call that returns the kind, and the kind must
    // still be 7 after the attempted delete.
    sqlite3_prepare_v2(db, "SELECT kind, text_value FROM kv WHERE key = 'FLOAT'", -1, &statement,
                       nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW) << "a deleted unread row is still there";
    EXPECT_EQ(sqlite3_column_int(statement, 0), 7);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// An integer of any size is an integer: one beyond 32 bits is brought to the nearest that
// fits with the line every correction writes, and written back, so what the game changes
// in it is kept. Before, such a row was skipped and every change to it thrown away.
struct WideIntegerCase {
    // Names the case in the generated test name, so it has to be unique and use only letters and
    // digits.
    std::string name;
    // The number put into the row as SQL, up to 64 bits wide.
    std::int64_t stored;
    // What getInt must return: stored itself when it fits in 32 bits, otherwise the nearer end of
    // the range.
    std::int32_t read;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const WideIntegerCase& wide, std::ostream* out) {
    *out << wide.name;
}

class SqliteStoreWideIntegerTest : public TempDirTest,
                                   public ::testing::WithParamInterface<WideIntegerCase> {};

TEST_P(SqliteStoreWideIntegerTest, IsBroughtIntoRangeWrittenBackAndItsChangesKept) {
    const WideIntegerCase& wide = GetParam();
    Store::open(path_)->setInt("LEVEL", 3);
    RawDatabase(path_).exec(
        ("INSERT INTO kv VALUES('MONEY', 0, " + std::to_string(wide.stored) + ", NULL)").c_str());
    {
        auto store = Store::open(path_);
        EXPECT_EQ(store->getInt("MONEY"), wide.read);
        // Both sides are compared as 64-bit values, so this is true exactly for the cases already
        // in range. Those must open without any correction line.
        if (wide.stored == wide.read) {
            EXPECT_TRUE(logLines_.empty()) << logLines_[0];
        } else {
            ASSERT_EQ(logLines_.size(), 1u);
            EXPECT_EQ(logLines_[0], "store: MONEY held " + std::to_string(wide.stored) +
                                        ", outside -2147483648..2147483647; set to " +
                                        std::to_string(wide.read));
        }
        // Nothing has been set since opening, so this commit writes only if the store treats its
        // own correction as a real change and not as a quiet one.
        store->commit();
        EXPECT_EQ(storedOnDisk(path_, "MONEY"), wide.read) << "the correction is written back";
        store->setInt("MONEY", 140);
    }
    EXPECT_EQ(Store::open(path_)->getInt("MONEY"), 140) << "the game's change is kept";
    EXPECT_EQ(RawDatabase(path_).storedInt("MONEY"), 140);
}

// Each end has a value exactly at the limit, one just past it and the 64-bit extreme. For example
// 2147483648 is one too large and reads as 2147483647, while -2147483649 is one too small and
// reads as -2147483648.
INSTANTIATE_TEST_SUITE_P(
    SqliteStore, SqliteStoreWideIntegerTest,
    ::testing::Values(
        WideIntegerCase{"Largest32", 2147483647, 2147483647},
        WideIntegerCase{"JustAbove32", 2147483648LL, 2147483647},
        WideIntegerCase{"Largest64", std::numeric_limits<std::int64_t>::max(), 2147483647},
        WideIntegerCase{"Smallest32", -2147483648LL, std::numeric_limits<std::int32_t>::min()},
        WideIntegerCase{"JustBelow32", -2147483649LL, std::numeric_limits<std::int32_t>::min()},
        WideIntegerCase{"Smallest64", std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int32_t>::min()}),
    [](const auto& info) { return info.param.name; });

// A row of a kind the store knows whose value sits in the wrong column, or is missing, is
// damage, not a newer save: it reads as its value or as absent, and the game's next write
// to it is what the file then holds.
struct MisplacedValueCase {
    std::string name;
    std::string row;  // kind, int_value, text_value
    // No value means that the key must read as absent.
    std::optional<Store::Value> read;
};

void PrintTo(const MisplacedValueCase& misplaced, std::ostream* out) {
    *out << misplaced.name;
}

class SqliteStoreMisplacedValueTest : public TempDirTest,
                                      public ::testing::WithParamInterface<MisplacedValueCase> {};

TEST_P(SqliteStoreMisplacedValueTest, ReadsAsWhatItHoldsAndTakesTheNextWrite) {
    const MisplacedValueCase& misplaced = GetParam();
    Store::open(path_)->setInt("LEVEL", 3);
    // The row text is spliced into the SQL unchanged, so each case can put any type SQLite accepts
    // into any column.
    RawDatabase(path_).exec(("INSERT INTO kv VALUES('KEY', " + misplaced.row + ")").c_str());
    {
        auto store = Store::open(path_);
        EXPECT_EQ(store->value("KEY"), misplaced.read);
        // In contrast to a row of an unknown kind, this one is not protected: the 9 must replace
        // it in the file.
        store->setInt("KEY", 9);
    }
    EXPECT_EQ(Store::open(path_)->getInt("KEY"), 9);
}

// A real in the number column loses its fraction, so 1.5 gives 1, and 1e300 is held at 2147483647.
// Text in the number column is read as text. A NULL in the column that the kind points to means
// absent, even when the other column holds something, as in NoNumber and NoText.
INSTANTIATE_TEST_SUITE_P(
    SqliteStore, SqliteStoreMisplacedValueTest,
    ::testing::Values(
        MisplacedValueCase{"WholeReal", "0, 12.0, NULL", Store::Value{12}},
        MisplacedValueCase{"FractionalReal", "0, 1.5, NULL", Store::Value{1}},
        MisplacedValueCase{"HugeReal", "0, 1e300, NULL", Store::Value{2147483647}},
        MisplacedValueCase{"TextForANumber", "0, 'many', NULL", Store::Value{std::string("many")}},
        MisplacedValueCase{"NoNumber", "0, NULL, 'x'", std::nullopt},
        MisplacedValueCase{"NumberForAText", "1, NULL, 42", Store::Value{std::string("42")}},
        MisplacedValueCase{"NoText", "1, 5, NULL", std::nullopt}),
    [](const auto& info) { return info.param.name; });

// A newer build's value under a key the game uses would show as nothing and lose every
// change: the save is refused before anything in it changes, a correction of another row
// included. Before, the game played on it.
struct NewerKindCase {
    std::string name;
    // Inserted as written, so a text kind carries its own quotes.
    std::string kind;  // as SQL
};

void PrintTo(const NewerKindCase& newer, std::ostream* out) {
    *out << newer.name;
}

class SqliteStoreNewerKindTest : public TempDirTest,
                                 public ::testing::WithParamInterface<NewerKindCase> {};

TEST_P(SqliteStoreNewerKindTest, UnderAUsedKeyRefusesTheSaveAndChangesNothing) {
    Store::open(path_)->setInt("LEVEL", 3);
    // WIDE holds 4294967296 under kind 0, which opening would normally bring into range and write
    // back. It is there to show that the refusal comes before any such correction.
    RawDatabase(path_).exec(("INSERT INTO kv VALUES('MONEY', " + GetParam().kind +
                             ", 5, NULL);"
                             "INSERT INTO kv VALUES('WIDE', 0, 4294967296, NULL)")
                                .c_str());
    // Read once the raw connection has closed, so its inserts are included and later differences
    // can come only from the refused open.
    const std::string before = readBytes(path_);
    // Tells the store which keys the game uses. LEVEL is used too but has a known kind, so the
    // error must name MONEY.
    const auto used = [](std::string_view key) { return key == "MONEY" || key == "LEVEL"; };
    try {
        Store::open(path_, used);
        // Reached only when no exception was thrown. An exception of another type is not caught
        // here and fails the test as well.
        ADD_FAILURE() << "the save was opened";
    } catch (const NewerSaveError& error) {
        EXPECT_EQ(error.key(), "MONEY");
        EXPECT_NE(std::string(error.what()).find("newer version"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(readBytes(path_), before);
    EXPECT_EQ(RawDatabase(path_).storedInt("WIDE"), 4294967296);
    // Takes the lock directly. It can be had only if the open that threw released its own hold on
    // the way out.
    EXPECT_NO_THROW(SaveLock{path_}) << "the refused save is not held";
}

// The text and the 0.5 need care: converted to an integer both give 0, the kind of an ordinary
// number, and would slip through. The check must therefore look at how the kind is stored and not
// only at its converted value.
INSTANTIATE_TEST_SUITE_P(SqliteStore, SqliteStoreNewerKindTest,
                         ::testing::Values(NewerKindCase{"Two", "2"}, NewerKindCase{"Large", "99"},
                                           NewerKindCase{"Negative", "-1"},
                                           NewerKindCase{"Text", "'decimal'"},
                                           NewerKindCase{"Real", "0.5"}),
                         [](const auto& info) { return info.param.name; });

// The same kind of row as in the refusal test, but the predicate does not claim its key. The save
// then opens, the key looks absent, and a write to it must leave the stored 77 alone.
TEST_F(SqliteStoreTest, ANewerKindUnderAnUnusedKeyIsKeptAndTheSaveOpens) {
    Store::open(path_)->setInt("LEVEL", 3);
    RawDatabase(path_).exec("INSERT INTO kv VALUES('NEWER_FEATURE', 5, 77, NULL)");
    {
        auto store = Store::open(path_, [](std::string_view key) { return key == "LEVEL"; });
        EXPECT_FALSE(store->hasKey("NEWER_FEATURE"));
        store->setInt("NEWER_FEATURE", 1);
        store->setInt("LEVEL", 4);
    }
    RawDatabase after(path_);
    EXPECT_EQ(after.storedInt("NEWER_FEATURE"), 77);
    EXPECT_EQ(after.storedInt("LEVEL"), 4);
}

struct InvalidFileCase {
    std::string name;
    // Puts the unusable file at the given path and must have closed it on return, since the test
    // reads its bytes right afterwards.
    std::function<void(const fs::path&)> make;
};

void PrintTo(const InvalidFileCase& invalidFile, std::ostream* out) {
    *out << invalidFile.name;
}

class SqliteStoreInvalidFileTest : public TempDirTest,
                                   public ::testing::WithParamInterface<InvalidFileCase> {};

TEST_P(SqliteStoreInvalidFileTest, IsMovedAsideUnchangedAndAFreshStoreStarts) {
    GetParam().make(path_);
    // Kept to prove that the bytes are the same after the move: the file is set aside and neither
    // repaired nor added to.
    const std::string original = readBytes(path_);
    const fs::path aside = withSuffix(path_, ".corrupt-1");
    {
        auto store = Store::open(path_);
        ASSERT_EQ(store->movedAside(), aside);
        // Some cases contain KEY0 or KEY99 in rows that may still be readable. Finding one here
        // would mean that a damaged file was partly taken over.
        for (const char* key : {"KEY0", "KEY99"}) {
            EXPECT_FALSE(store->hasKey(key)) << key;
        }
        store->setInt("LEVEL", 1);
    }
    EXPECT_EQ(readBytes(aside), original);
    // One line for the whole event. It also requires the builders that use a Store themselves to
    // log nothing.
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find(aside.string()), std::string::npos) << logLines_[0];

    // A second open has to accept the fresh file as a normal save, or the player would lose
    // progress at every start.
    auto store = Store::open(path_);
    EXPECT_FALSE(store->movedAside());
    EXPECT_EQ(store->getInt("LEVEL"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SqliteStore, SqliteStoreInvalidFileTest,
    ::testing::Values(
        InvalidFileCase{"RandomBytes",
                        [](const fs::path& path) {
                            // A fixed seed gives the same bytes on every run, so a failure can be
                            // repeated.
                            std::mt19937 random(7);
                            std::string bytes(8192, '\0');
                            for (char& byte : bytes) {
                                byte = static_cast<char>(random());
                            }
                            writeBytes(path, bytes);
                        }},
        InvalidFileCase{"ShortText",
                        [](const fs::path& path) { writeBytes(path, "这不是存档\n"); }},
        InvalidFileCase{"OtherAppsDatabase",
                        [](const fs::path& path) {
                            // A healthy SQLite file without a kv table. It belongs to something
                            // else, so it must be set aside and not have a table added to it.
                            RawDatabase other(path);
                            other.exec(
                                "CREATE TABLE scores(name TEXT, points INTEGER);"
                                "INSERT INTO scores VALUES('ann', 3)");
                        }},
        InvalidFileCase{"TableOfAnotherShape",
                        [](const fs::path& path) {
                            RawDatabase other(path);
                            // The table has the right name but only a key and a value column, so
                            // checking the name alone would not be enough.
                            other.exec(
                                "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                                "INSERT INTO kv VALUES('KEY0', '1')");
                        }},
        InvalidFileCase{"DamagedStore",
                        [](const fs::path& path) {
                            {
                                // The inner block closes the store before the bytes are read, so
                                // that the rows are in the main file and no longer in its log.
                                auto store = Store::open(path);
                                for (int i = 0; i < 300; ++i) {
                                    store->setString("KEY" + std::to_string(i),
                                                     std::string(100, 'v'));
                                }
                            }
                            // Overwrite the middle of the file, inside the table's pages.
                            std::string bytes = readBytes(path);
                            // 300 texts of 100 characters are at least 30000 bytes, more than the
                            // 24576 required here. The overwritten range, 8192 up to 20480, then
                            // lies well inside the file and leaves its first page, with the SQLite
                            // header, intact.
                            ASSERT_GT(bytes.size(), 6u * 4096);
                            std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 5 * 4096, '\x5a');
                            writeBytes(path, bytes);
                        }},
        // Damage a plain read never meets; only the integrity check finds it.
        InvalidFileCase{"DamagedFreePages",
                        [](const fs::path& path) {
                            {
                                auto store = Store::open(path);
                                for (int i = 0; i < 300; ++i) {
                                    store->setString("OLD" + std::to_string(i),
                                                     std::string(100, 'v'));
                                }
                                // Without this commit the 300 rows would only be pending when
                                // deleteAll drops them, and no pages would have been filled that
                                // could become free.
                                store->commit();
                                store->deleteAll();
                                // Leaves one readable row in the damaged file. The test expects
                                // KEY0 to be missing afterwards, so a store that skipped the
                                // integrity check would be noticed.
                                store->setInt("KEY0", 1);
                            }
                            std::string bytes = readBytes(path);
                            // Big-endian header fields: page size at 16, first free page at 32.
                            const auto field = [&](int offset, int size) {
                                std::uint32_t value = 0;
                                for (int i = offset; i < offset + size; ++i) {
                                    // Puts the most significant byte first: 0x10 then 0x00 gives
                                    // 0x1000, which is 4096. The cast to unsigned char stops bytes
                                    // of 0x80 and above from being sign-extended into the upper
                                    // bits.
                                    value = value << 8 | static_cast<unsigned char>(bytes[i]);
                                }
                                return value;
                            };
                            const std::uint32_t trunk = field(32, 4);
                            // A zero would mean that the file has no free pages, and page 1 holds
                            // the header. In either case the damage would miss its target.
                            ASSERT_GT(trunk, 1u);
                            // SQLite numbers pages from 1, hence the subtraction: with 4096-byte
                            // pages, page 5 starts at 4 * 4096 = 16384. Eight bytes are enough to
                            // spoil the page's link to the next one and its entry count.
                            std::fill_n(bytes.begin() + (trunk - 1) * field(16, 2), 8, '\x5a');
                            writeBytes(path, bytes);
                        }}),
    [](const auto& info) { return info.param.name; });

TEST_F(SqliteStoreTest, MovesAsideToTheFirstFreeNameAlongWithItsLog) {
    writeBytes(withSuffix(path_, ".corrupt-1"), "first");
    writeBytes(withSuffix(path_, ".corrupt-2"), "second");
    writeBytes(path_, "garbage garbage garbage");
    // The log must move with its database. Left behind, it would sit under the name SQLite looks
    // for beside the fresh save.
    writeBytes(withSuffix(path_, "-wal"), "its log");

    auto store = Store::open(path_);
    const fs::path aside = withSuffix(path_, ".corrupt-3");
    EXPECT_EQ(store->movedAside(), aside);
    EXPECT_EQ(readBytes(aside), "garbage garbage garbage");
    // The log takes the new base name, giving save.db.corrupt-3-wal, so the pair still belongs
    // together for anyone who examines it.
    EXPECT_EQ(readBytes(withSuffix(aside, "-wal")), "its log");
    EXPECT_EQ(readBytes(withSuffix(path_, ".corrupt-1")), "first");
    EXPECT_EQ(readBytes(withSuffix(path_, ".corrupt-2")), "second");
    store->setInt("LEVEL", 1);
    store->commit();
    EXPECT_EQ(store->getInt("LEVEL"), 1);
}

TEST_F(SqliteStoreTest, UnopenablePathThrowsAndTouchesNothing) {
    // Tests may run as root, where permissions stop nothing; a regular file where a
    // directory must be, or a directory where the file must be, stops everyone.
    const fs::path blocker = dir_ / "file.txt";
    writeBytes(blocker, "keep me");
    const fs::path saveDir = dir_ / "save-dir.db";
    fs::create_directory(saveDir);
    writeBytes(saveDir / "inside", "keep me too");

    // In the first path a parent is a regular file; in the second the save itself is a directory.
    // Neither is damage inside a save, so nothing may be renamed to .corrupt-1.
    for (const fs::path& path : {blocker / "save.db", saveDir}) {
        SCOPED_TRACE(path);
        try {
            Store::open(path);
            ADD_FAILURE() << "no StoreError";
        } catch (const StoreError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
                << error.what();
        }
        EXPECT_FALSE(fs::exists(withSuffix(path, ".corrupt-1")));
    }
    EXPECT_EQ(readBytes(blocker), "keep me");
    EXPECT_EQ(readBytes(saveDir / "inside"), "keep me too");
}

// A writer killed at any moment leaves on disk exactly one whole frame: the last
// one it reported committed, or a later one whose commit had reached the log.
TEST_F(SqliteStoreTest, KilledWriterLeavesOneWholeFrame) {
    constexpr int kKeys = 24;
    // The number makes each frame's text different, and the padding makes a frame large: 24 texts
    // of over 300 bytes exceed 7200 bytes, more than one 4096-byte page. A half-written frame
    // would then show as keys that disagree.
    const auto textFor = [](std::int32_t frame) {
        return std::to_string(frame) + std::string(300, '.');
    };
    // The kill lands a random while after a report, so it falls anywhere in a frame.
    std::mt19937 random(11);
    std::uniform_int_distribution<useconds_t> killDelay(0, 2000);
    std::int32_t lastReported = 0;
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        // A new pipe for each round. The child sends a frame number through it only after commit
        // has returned, so each number received is a promise that the frame is on disk.
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            try {
                auto store = Store::open(path_);
                // Continues from what the previous round left, so frame numbers keep growing and
                // an old frame cannot pass for a new one.
                for (std::int32_t frame = store->getInt("INT0") + 1;; ++frame) {
                    for (int key = 0; key < kKeys; ++key) {
                        store->setInt("INT" + std::to_string(key), frame);
                        store->setString("TEXT" + std::to_string(key), textFor(frame));
                    }
                    store->commit();
                    if (write(fds[1], &frame, sizeof frame) != sizeof frame) {
                        // _exit and not exit, because the child is a copy of the test process and
                        // must not run its exit handlers or flush its inherited output buffers.
                        _exit(3);
                    }
                }
            } catch (...) {
                _exit(2);
            }
        }
        // The parent has to drop its own write end, or its reads would never see the end of the
        // pipe after the child has died.
        close(fds[1]);
        const std::int32_t stopAt = lastReported + 100;
        std::int32_t frame = 0;
        // Waits for a hundred more reports, so the kill falls in steady writing and not during the
        // opening. The loop also ends when the child dies early, which the assertions below turn
        // into a failure.
        while (lastReported < stopAt && read(fds[0], &frame, sizeof frame) == sizeof frame) {
            lastReported = frame;
        }
        usleep(killDelay(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Collects reports sent between the last read and the kill. It runs after waitpid, when
        // the child can send nothing more, so lastReported is final.
        while (read(fds[0], &frame, sizeof frame) == sizeof frame) {
            lastReported = frame;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer exited by itself: " << status;
        ASSERT_GE(lastReported, stopAt);

        auto store = Store::open(path_);
        EXPECT_FALSE(store->movedAside());
        const std::int32_t stored = store->getInt("INT0", -1);
        // It may be greater, since the kill can fall after a commit and before its report.
        EXPECT_GE(stored, lastReported);
        for (int key = 0; key < kKeys; ++key) {
            EXPECT_EQ(store->getInt("INT" + std::to_string(key), -1), stored) << key;
            EXPECT_EQ(store->getString("TEXT" + std::to_string(key)), textFor(stored)) << key;
        }
        // The next round counts from the frame actually stored. The parent's store closes at the
        // end of this pass, so the next child finds the save free.
        lastReported = stored;
    }
}

}  // namespace

namespace {

// Gives the message of the StoreError with which open refuses a path, or an empty string when it
// opens. In that case the temporary store closes at once and leaves the save free. Other
// exceptions pass through.
std::string refusalOf(const fs::path& path) {
    try {
        Store::open(path);
    } catch (const StoreError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST_F(SqliteStoreTest, ASecondCopyIsRefusedAndTouchesNothing) {
    auto first = Store::open(path_);
    first->setInt("MONEY", 10);
    first->commit();
    const std::string saveBefore = readBytes(path_);
    const std::string logBefore = readBytes(withSuffix(path_, "-wal"));

    // Both stores are in one process here, so the hold has to work between two opens of the same
    // process and not only between processes.
    EXPECT_NE(refusalOf(path_).find("another copy of the game"), std::string::npos);
    EXPECT_EQ(readBytes(path_), saveBefore);
    EXPECT_EQ(readBytes(withSuffix(path_, "-wal")), logBefore);
    // A save in use must not be mistaken for a damaged one and moved away from under its owner.
    EXPECT_FALSE(fs::exists(withSuffix(path_, ".corrupt-1")));

    first->setInt("MONEY", 11);
    first.reset();
    EXPECT_EQ(Store::open(path_)->getInt("MONEY"), 11) << "free again once the first has closed";
}

// Every name of one save is the same save: a link must not let a second copy in.
struct LinkCase {
    std::string name;
    // Makes another name for the save in dir and returns it.
    std::function<fs::path(const fs::path& dir, const fs::path& save)> link;
};

void PrintTo(const LinkCase& linkCase, std::ostream* out) {
    *out << linkCase.name;
}

class SqliteStoreLinkTest : public TempDirTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override {
        // The base has to run first, because it creates dir_. The save then goes into a subfolder
        // so that a case can link to the folder, and it is written before linking because a hard
        // link needs an existing file.
        TempDirTest::SetUp();
        fs::create_directory(dir_ / "real");
        path_ = dir_ / "real" / "save.db";
        Store::open(path_)->setInt("MONEY", 1);
        other_ = GetParam().link(dir_, path_);
    }

    // The second name made by the case. It leads to the same save as path_.
    fs::path other_;
};

TEST_P(SqliteStoreLinkTest, ASecondCopyThroughAnotherNameIsRefused) {
    {
        // Tried in both directions, since the first holder may have come in through either name.
        auto first = Store::open(path_);
        EXPECT_NE(refusalOf(other_).find("another copy of the game"), std::string::npos);
    }
    {
        auto first = Store::open(other_);
        EXPECT_NE(refusalOf(path_).find("another copy of the game"), std::string::npos);
        first->setInt("MONEY", 2);
        first->commit();
        int logs = 0;
        // The iterator does not follow directory symlinks by default, so in the linked-folder case
        // the real folder is visited once and its log is not counted twice.
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            logs += entry.path().string().ends_with("-wal") ? 1 : 0;
        }
        EXPECT_EQ(logs, 1) << "one write-ahead log for one file";
    }
    EXPECT_EQ(Store::open(path_)->getInt("MONEY"), 2);
    // The warning is expected for the hard link alone. A symlink can be resolved to the real path,
    // but two hard links are equal names of one file and neither leads to the other.
    const bool warned = std::any_of(logLines_.begin(), logLines_.end(), [](const auto& line) {
        return line.find("names (hard links)") != std::string::npos;
    });
    EXPECT_EQ(warned, GetParam().name == "HardLink");
}

INSTANTIATE_TEST_SUITE_P(SqliteStore, SqliteStoreLinkTest,
                         ::testing::Values(LinkCase{"SymlinkToTheFile",
                                                    [](const fs::path& dir, const fs::path& save) {
                                                        fs::create_symlink(save, dir / "link.db");
                                                        return dir / "link.db";
                                                    }},
                                           LinkCase{"HardLink",
                                                    [](const fs::path& dir, const fs::path& save) {
                                                        fs::create_hard_link(save, dir / "hard.db");
                                                        return dir / "hard.db";
                                                    }},
                                           LinkCase{"SymlinkedFolder",
                                                    [](const fs::path& dir, const fs::path& save) {
                                                        // Here the save's own entry is no link, only its
                                                        // folder is, so checking just the last component of
                                                        // the path would miss it.
                                                        fs::create_directory_symlink(
                                                            save.parent_path(), dir / "alias");
                                                        return dir / "alias" / save.filename();
                                                    }}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                             return info.param.name;
                         });

TEST_F(SqliteStoreTest, TheHoldOfAKilledCopyVanishesWithIt) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        try {
            auto store = Store::open(path_);
            const char ready = 'r';
            if (write(fds[1], &ready, 1) != 1) {
                _exit(3);
            }
            // Keeps the child alive with the store open until the parent's signal ends it, so its
            // destructor has no chance to release anything.
            pause();
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    close(fds[1]);
    char ready = 0;
    // Waiting for this byte guarantees that the child holds the save before the parent tries it.
    // If the child failed to open, its exit closes the pipe and the read returns 0.
    ASSERT_EQ(read(fds[0], &ready, 1), 1);
    close(fds[0]);
    EXPECT_NE(refusalOf(path_).find("another copy"), std::string::npos);
    kill(child, SIGKILL);
    // The process must be gone before the next attempt, since kill only sends the signal and does
    // not wait for its effect.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(refusalOf(path_), "");
}

TEST_F(SqliteStoreTest, ASaveLockedByAnotherProgramIsRefusedAtTheStart) {
    Store::open(path_)->setInt("MONEY", 5);
    {
        RawDatabase other(path_);
        // Takes SQLite's write lock without going through SaveLock, as a database tool would. The
        // store must find this out on opening and not at its first commit.
        other.exec("BEGIN IMMEDIATE");
        EXPECT_NE(refusalOf(path_).find("cannot write"), std::string::npos) << refusalOf(path_);
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(Store::open(path_)->getInt("MONEY"), 5);
}

// Root may write any file, so the check runs as an unprivileged user where it must.
TEST_F(SqliteStoreTest, AReadOnlySaveIsRefusedAtTheStart) {
    Store::open(path_)->setInt("MONEY", 5);
    const std::string before = readBytes(path_);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // mkdtemp makes the directory private to its owner. Opening it up lets the child reach the
    // save after changing user, so that the file's own mode is what stops it.
    fs::permissions(dir_, fs::perms::all);
    // The lock file must exist and be writable for the other user. Otherwise the open could fail
    // at the lock, and the test would not reach the read-only check.
    std::ofstream(SaveLock::lockFileOf(path_));
    fs::permissions(SaveLock::lockFileOf(path_), fs::perms::all);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The switch happens in a child because a process that has given up root this way cannot
        // take it back. When the tests do not run as root, the child simply goes on as the current
        // user.
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(3);
        }
        // The result travels in the exit status: 0 for the expected refusal, 1 for any other
        // outcome, 3 when the user could not be changed.
        _exit(refusalOf(path_).find("read-only") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a read-only save opened as if it could be written";
    EXPECT_EQ(readBytes(path_), before);
}

TEST_F(SqliteStoreTest, AFailingSaveSaysSoUntilItWorksAgain) {
    FailingDisk disk;
    auto store = Store::open(path_);
    EXPECT_FALSE(store->saveFailing());
    disk.setFull(true);
    store->setInt("MONEY", 2);
    store->commit();
    EXPECT_TRUE(store->saveFailing());
    disk.setFull(false);
    // No new change is made before this commit: the pending MONEY alone must lead to the write
    // that clears the failing state.
    store->commit();
    EXPECT_FALSE(store->saveFailing());
    EXPECT_EQ(storedOnDisk(path_, "MONEY"), 2);
}

TEST_F(SqliteStoreTest, TheLogSizeIsKnownAndACheckpointEmptiesIt) {
    auto store = Store::open(path_);
    const std::uint64_t fresh = store->logBytes();  // creating the table
    for (int frame = 0; frame < 50; ++frame) {
        // The letter changes with each frame, so no commit is skipped as unchanged. A text of 5000
        // characters does not fit in one 4096-byte page, which is why 50 commits must add more
        // than 50 pages' worth to the log.
        store->setString("TEXT", std::string(5000, static_cast<char>('a' + frame % 26)));
        store->commit();
    }
    EXPECT_GT(store->logBytes(), fresh + 50u * 4096);
    // The figure may be smaller than the file, because SQLite can reuse a log file without
    // shortening it.
    EXPECT_LE(store->logBytes(), fs::file_size(withSuffix(path_, "-wal")));
    store->checkpoint();
    EXPECT_EQ(store->logBytes(), 0u);
    EXPECT_EQ(Store::inMemory()->logBytes(), 0u);
}

// The browser copies the save to IndexedDB after every frame that wrote it, and only then.
TEST_F(SqliteStoreTest, FileWritesCountEveryCommitThatWroteAndEveryFold) {
    auto store = Store::open(path_);
    // Opening a new save may write by itself, so everything below is counted from here.
    const std::uint64_t opened = store->fileWrites();
    store->commit();
    EXPECT_EQ(store->fileWrites(), opened) << "a commit with nothing to write";
    store->setInt("MONEY", 5);
    store->commit();
    EXPECT_EQ(store->fileWrites(), opened + 1);
    store->setIntQuietly("GROWTH", 1);
    store->commit();
    EXPECT_EQ(store->fileWrites(), opened + 1) << "a quiet change alone waits";
    store->commitAll();
    EXPECT_EQ(store->fileWrites(), opened + 2);
    store->checkpoint();
    // Folding the log into the main file changes the file too and counts as one write. With an
    // empty log the second checkpoint must count nothing.
    EXPECT_EQ(store->fileWrites(), opened + 3);
    store->checkpoint();
    EXPECT_EQ(store->fileWrites(), opened + 3) << "nothing left to fold";
    auto memory = Store::inMemory();
    memory->setInt("MONEY", 5);
    memory->commit();
    EXPECT_EQ(memory->fileWrites(), 0u);
}

TEST_F(SqliteStoreTest, ACopyHoldsEveryValueInOneFileAndTheStoreGoesOn) {
    auto store = Store::open(path_);
    store->setInt("DAY", 7);
    store->commit();
    store->setString("PROESS_TEXT", "勇者到了港口");  // not committed yet
    store->setIntQuietly("GROWTH", 3);                // waits for a commit of its own
    const fs::path copy = dir_ / "exported.db";
    // An older file at the target must be replaced entirely, not opened as a database or moved
    // aside.
    writeBytes(copy, "an older export");

    store->exportTo(copy);

    // Checked before the copy is opened, since a Store opened on it would create a log of its own.
    EXPECT_FALSE(fs::exists(withSuffix(copy, "-wal"))) << "a copy stands alone";
    {
        auto copied = Store::open(copy);
        EXPECT_FALSE(copied->movedAside());
        EXPECT_EQ(copied->getInt("DAY"), 7);
        EXPECT_EQ(copied->getString("PROESS_TEXT"), "勇者到了港口");
        EXPECT_EQ(copied->getInt("GROWTH"), 3);
    }
    // The original must go on as before: it still commits to its own path and not to the copy.
    store->setInt("DAY", 8);
    store->commit();
    EXPECT_FALSE(store->saveFailing());
    EXPECT_EQ(storedOnDisk(path_, "DAY"), 8);
}

TEST_F(SqliteStoreTest, NoCopyIsWrittenWhileTheSaveFails) {
    FailingDisk disk;
    auto store = Store::open(path_);
    disk.setFull(true);
    store->setInt("DAY", 9);
    // The caller has to learn that no good copy exists, so exportTo throws where commit only logs
    // and keeps the change pending.
    EXPECT_THROW(store->exportTo(dir_ / "exported.db"), StoreError);
}
