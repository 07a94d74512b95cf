#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save that holds, under a key the game uses, a value of a kind this build cannot read:
// a newer build wrote it. Playing on would show that value as nothing and lose every change
// to it, so the save is not opened, and nothing in it has changed.
class NewerSaveError : public StoreError {
public:
    NewerSaveError(const std::string& what, std::string key)
        : StoreError(what), key_(std::move(key)) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// The durable key-value store: 32-bit integers and strings by key.
// Reads come from memory; writes are visible at once and reach the disk in one
// transaction per commit() (the frame loop commits at the end of every frame).
class Store {
public:
    // Opens (or creates) the store file and holds it against other processes until the
    // store is destroyed. A file that is not a valid store is moved aside to
    // "<path>.corrupt-<n>" and a fresh store is started; movedAside() then names where the
    // old file went. Throws StoreError when the file cannot be opened, created or written
    // at all (an unwritable directory, a read-only file) or another process holds it.
    // A row of a kind this build cannot read is kept as it is and never written; when
    // usedKey says the game uses its key, the store is not opened: NewerSaveError.
    // An integer beyond 32 bits is brought to the nearest 32-bit one, logged and written
    // back with the first commit.
    using KeyFilter = std::function<bool(std::string_view key)>;
    static std::unique_ptr<Store> open(const std::filesystem::path& path,
                                       const KeyFilter& usedKey = {});
    // A store that lives in memory only (tests, headless runs without --store).
    static std::unique_ptr<Store> inMemory();

    virtual ~Store() = default;

    virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key,
                                  std::string_view defaultValue = "") const = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // The value under a key with its kind, for tools that print the store.
    using Value = std::variant<std::int32_t, std::string>;
    virtual std::optional<Value> value(std::string_view key) const = 0;
    // Every key that holds a value, in no order: for tools and checks of the whole save.
    virtual std::vector<std::string> keys() const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // For a value that changes on its own every second (a town's growth): read back at
    // once like setInt, but written to disk only with the next commit that writes
    // another change, or by commitAll().
    virtual void setIntQuietly(std::string_view key, std::int32_t value) = 0;
    // The same for a text that changes every second (a timer's last tick).
    virtual void setStringQuietly(std::string_view key, std::string_view value) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Writes every change since the last commit in one transaction; does nothing
    // (and touches no file) when nothing changed.
    virtual void commit() = 0;
    // A commit that writes the quiet changes too: every few seconds and at exit.
    virtual void commitAll() = 0;
    // Folds the write-ahead log into the main file; called when idle and at exit.
    virtual void checkpoint() = 0;
    // Writes every value, the changes not yet committed included, to a new file at `to` as
    // one consistent copy: it appears under that name only once complete. Throws StoreError.
    virtual void exportTo(const std::filesystem::path& to) = 0;
    // Replaces every row by those of the save at `from`, in one transaction, and reads them
    // as at an open (corrections included); what was pending is committed first. The
    // caller has checked the file (SaveFileCheck). Throws StoreError and then keeps the
    // rows it had.
    virtual void replaceWith(const std::filesystem::path& from) = 0;
    // True while the last commit failed (a full disk): the changes are kept in memory and
    // every commit tries them again.
    virtual bool saveFailing() const = 0;
    // The size of the log not yet folded into the file; 0 for a store in memory.
    virtual std::uint64_t logBytes() const = 0;
    // How many times the store has written its files: each commit that wrote, each fold of
    // the log. A copy kept elsewhere (the browser's IndexedDB) is taken again when it moves.
    // Always 0 for a store in memory.
    virtual std::uint64_t fileWrites() const = 0;

    virtual const std::optional<std::filesystem::path>& movedAside() const = 0;
    // Empty for a store in memory.
    virtual const std::filesystem::path& path() const = 0;
};
