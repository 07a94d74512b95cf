#pragma once

#include <filesystem>

// Keeps other copies of the game off one save: an exclusive flock on "<save>.lock" for as
// long as this object lives. The kernel drops the lock with the process however it ends,
// a kill included, so a crash never leaves a save that cannot be opened.
class SaveLock {
public:
    // Throws StoreError when another process holds the lock or the file cannot be made.
    explicit SaveLock(const std::filesystem::path& save);
    ~SaveLock();

    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    static std::filesystem::path lockFileOf(const std::filesystem::path& save);

private:
    int fd_ = -1;
};
