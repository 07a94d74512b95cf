#pragma once

#include "engine/store/SaveLock.h"
#include "engine/store/Store.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The Store on one SQLite file. Every value lives in memory; the keys changed since
// the last commit are remembered and written in one transaction by commit().
class SqliteStore : public Store {
public:
    // usedKey: see Store::open.
    explicit SqliteStore(const std::filesystem::path& path, KeyFilter usedKey = {});
    SqliteStore();  // a store in SQLite's private memory database, with no file
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    std::optional<Value> value(std::string_view key) const override;
    std::vector<std::string> keys() const override;
    bool hasKey(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void setIntQuietly(std::string_view key, std::int32_t value) override;
    void setStringQuietly(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    void commit() override;
    void commitAll() override;
    void checkpoint() override;
    void exportTo(const std::filesystem::path& to) override;
    void replaceWith(const std::filesystem::path& from) override;
    bool saveFailing() const override { return commitFailing_; }
    std::uint64_t logBytes() const override { return logPages_ * pageBytes_; }
    std::uint64_t fileWrites() const override { return fileWrites_; }

    const std::optional<std::filesystem::path>& movedAside() const override { return movedAside_; }
    const std::filesystem::path& path() const override { return path_; }

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    void openFile();
    // Examines and loads an existing file. One that is not a store is reported by an
    // exception openFile() catches; one that cannot be read at all by StoreError.
    void openExisting();
    void openDatabase(int flags);
    void proveWritable();
    bool hasStoreTable();  // false for an empty database; throws for a foreign one
    // Reads every row; throws NewerSaveError for an unread row under a used key.
    void loadValues();
    // A row's value by its kind's column; none for a row that holds nothing of it.
    std::optional<Value> readNumber(sqlite3_stmt* row, std::string_view key);
    std::optional<Value> readText(sqlite3_stmt* row);
    void configure();
    void moveAside(const std::string& reason);
    void closeDatabase();
    void markChanged(std::string_view key);
    // True for a key whose stored row this build cannot read; logs the first write to it.
    bool keepsUnreadRow(std::string_view key);
    // Sets the value in memory; false when it was already there.
    bool putInt(std::string_view key, std::int32_t value);
    bool putString(std::string_view key, std::string_view value);
    void markQuietlyChanged(std::string_view key);
    // Writes what changed since the last write, as commit() does for a file.
    void writePending();
    void writeAllPending();  // the quiet changes too
    // Every value held and every row no longer held, but the rows this build cannot read.
    void markEveryRowChanged();
    bool writeChanges();
    bool run(sqlite3_stmt* statement);
    void exec(const char* sql);
    std::string queryText(const char* sql);
    Statement prepare(const char* sql);
    // Empty on failure, with the reason in sqlite3_errmsg: for statements on a file that
    // may have changed under the game (an import), which must not throw as damage would.
    Statement prepareQuietly(const char* sql);
    int check(int rc);  // passes OK, ROW and DONE through; throws for anything else
    [[noreturn]] void fail(const std::string& reason) const;

    std::filesystem::path path_;
    KeyFilter usedKey_;
    std::optional<std::filesystem::path> movedAside_;
    // Hashed: the game reads some values every frame.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    Values values_;
    std::set<std::string, std::less<>> changedKeys_;  // set or deleted since the last commit
    std::set<std::string, std::less<>> quietKeys_;    // set quietly, not yet written
    // Rows of a kind this build does not read (a newer save's): never written, so the build
    // that wrote them finds them as it left them. True once a write to one has been logged.
    std::map<std::string, bool, std::less<>> unreadKeys_;
    // Values brought into range as they were read, written back by the next commit.
    std::vector<std::string> correctedKeys_;
    bool clearOnCommit_ = false;  // deleteAll() since the last commit
    bool commitFailing_ = false;  // so a failing disk is logged once
    bool uncheckpointed_ = false;
    std::uint64_t logPages_ = 0;  // pages in the write-ahead log, as SQLite reports them
    std::uint64_t fileWrites_ = 0;
    std::uint64_t pageBytes_ = 0;

    // Taken before the file is looked at, released after the database has closed.
    std::unique_ptr<SaveLock> lock_;

    // Statements are declared after the database so they are finalized before it closes.
    Database db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};
