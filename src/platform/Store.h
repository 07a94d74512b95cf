#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
    static std::unique_ptr<Store> open(const std::filesystem::path& path);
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
    // True while the last commit failed (a full disk): the changes are kept in memory and
    // every commit tries them again.
    virtual bool saveFailing() const = 0;
    // The size of the log not yet folded into the file; 0 for a store in memory.
    virtual std::uint64_t logBytes() const = 0;
    // How many times the store has written its files: each commit that wrote, each fold of
    // the log. A copy kept elsewhere (the browser's IndexedDB) is taken again when it moves.
    // Always 0 for a store in memory.
    virtual std::uint64_t fileWrites() const = 0;
    // Commits everything, quiet changes too, and writes the whole store as one SQLite file
    // at `file` (replacing one there), a save of its own that needs no log beside it.
    // Throws StoreError when the copy cannot be written.
    virtual void writeCopy(const std::filesystem::path& file) = 0;

    virtual const std::optional<std::filesystem::path>& movedAside() const = 0;
    // Empty for a store in memory.
    virtual const std::filesystem::path& path() const = 0;
};
