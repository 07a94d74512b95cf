#include "engine/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/store/Store.h"

namespace {

std::filesystem::path resolved(const std::filesystem::path& save) {
    std::error_code error;
    std::filesystem::path file = std::filesystem::weakly_canonical(save, error);
    return error ? save : file;
}

// Takes an exclusive flock on fd or closes it and throws, naming the save.
void lockOrThrow(int fd, const std::filesystem::path& save) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        throw StoreError("the save " + save.string() +
                         " is in use by another copy of the game; close that one first");
    }
    throw StoreError("cannot lock the store " + save.string() + ": " + std::strerror(error));
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& save) : file_(resolved(save)) {
    const std::filesystem::path lockFile = lockFileOf(file_);
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw StoreError("cannot open the store " + save.string() + ": cannot create " +
                         lockFile.string() + ": " + std::strerror(errno));
    }
    lockOrThrow(fd, file_);
    lockFileFd_ = fd;
    try {
        holdFile();
    } catch (...) {
        ::close(lockFileFd_);
        throw;
    }
}

SaveLock::~SaveLock() {
    if (saveFileFd_ >= 0) {
        ::close(saveFileFd_);
    }
    if (lockFileFd_ >= 0) {
        ::close(lockFileFd_);
    }
}

void SaveLock::holdFile() {
    struct stat named {};
    if (::stat(file_.c_str(), &named) != 0) {
        return;  // no file yet: the lock file alone keeps others off its creation
    }
    struct stat held {};
    if (saveFileFd_ >= 0 && ::fstat(saveFileFd_, &held) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
        return;
    }
    // Read-only is enough for a flock, and a read-only save gets its own clear refusal later.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw StoreError("cannot open the store " + file_.string() + ": " + std::strerror(errno));
    }
    lockOrThrow(fd, file_);
    // The write-ahead log lies beside the name the game was given: after a crash through one
    // name, a start through another does not see the last commits.
    if (named.st_nlink > 1) {
        Log::write("store " + file_.string() + ": the save has " + std::to_string(named.st_nlink) +
                   " names (hard links); play it through one of them only");
    }
    // The file held before was moved aside; its database connection has closed, so closing
    // this descriptor cannot drop a lock SQLite still relies on.
    if (saveFileFd_ >= 0) {
        ::close(saveFileFd_);
    }
    saveFileFd_ = fd;
}

std::filesystem::path SaveLock::lockFileOf(const std::filesystem::path& save) {
    std::filesystem::path lockFile = resolved(save);
    lockFile += ".lock";
    return lockFile;
}
