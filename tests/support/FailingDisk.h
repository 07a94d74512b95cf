#pragma once

#include <sqlite3.h>

#include <cassert>
#include <map>

// A disk that refuses every write while full() is set, as a full disk would: installed as
// SQLite's default file system for its lifetime, over the real one. Files opened before it
// keep the real one.
class FailingDisk {
public:
    FailingDisk() {
        assert(instance_ == nullptr && "one failing disk at a time");
        instance_ = this;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "failing-disk";
        vfs_.xOpen = &FailingDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingDisk() {
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        instance_ = nullptr;
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void setFull(bool full) { full_ = full; }

private:
    // The real file, with its write behind the switch.
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FailingDisk& disk = *instance_;
        const int rc = disk.real_->xOpen(disk.real_, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods != nullptr) {
            const sqlite3_io_methods* real = file->pMethods;
            disk.realMethodsOf_[file] = real;
            auto [methods, added] = disk.methods_.try_emplace(real, *real);
            methods->second.xWrite = &FailingDisk::write;
            file->pMethods = &methods->second;
        }
        return rc;
    }
    static int write(sqlite3_file* file, const void* data, int bytes, sqlite3_int64 offset) {
        if (instance_->full_) {
            return SQLITE_FULL;
        }
        return instance_->realMethodsOf_.at(file)->xWrite(file, data, bytes, offset);
    }

    static inline FailingDisk* instance_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // Open files by the real methods they came with (the log and the database differ).
    std::map<sqlite3_file*, const sqlite3_io_methods*> realMethodsOf_;
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> methods_;
    bool full_ = false;
};
