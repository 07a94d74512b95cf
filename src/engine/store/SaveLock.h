#pragma once

#include <filesystem>

// Keeps other copies of the game off one save for as long as this object lives. A save has
// many names (a symbolic link to it or to its folder, a hard link), so the hold is on the
// file itself: an exclusive flock on the database file's inode, and one on
// "<resolved save>.lock" for the moment before the file exists. The kernel drops both with
// the process however it ends, a kill included, so a crash never leaves a save that cannot
// be opened. SQLite's own locks are POSIX record locks, which a flock neither blocks nor
// releases.
class SaveLock {
public:
    // Throws StoreError when another process holds the save or the lock file cannot be made.
    explicit SaveLock(const std::filesystem::path& save);
    ~SaveLock();

    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // The save with every symbolic link resolved: the name SQLite and moving aside use, so
    // the write-ahead log always lies beside the real file.
    const std::filesystem::path& file() const { return file_; }
    // Holds the file now at file(): call it once the database file exists and again after
    // a fresh file has replaced one moved aside. Throws StoreError as the constructor does.
    void holdFile();

    static std::filesystem::path lockFileOf(const std::filesystem::path& save);

private:
    std::filesystem::path file_;
    int lockFileFd_ = -1;
    int saveFileFd_ = -1;
};
