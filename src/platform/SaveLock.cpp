/*
 * Takes the lock in the constructor and gives it up by closing the descriptor in the destructor.
 * The lock belongs to the open descriptor, not to the file's existence, so a .lock file left on
 * disk blocks nobody.
 */
#include "platform/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Store.h"

SaveLock::SaveLock(const std::filesystem::path& save) {
    const std::filesystem::path lockFile = lockFileOf(save);
    // O_CLOEXEC keeps a program executed from the game from inheriting the descriptor and holding
    // the lock on.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        throw StoreError("cannot open the store " + save.string() + ": cannot create " +
                         lockFile.string() + ": " + std::strerror(errno));
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close() may change errno; closing here is needed since a constructor
        // that throws never gets its destructor run.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK) {
            throw StoreError("the save " + save.string() +
                             " is in use by another copy of the game; close that one first");
        }
        throw StoreError("cannot lock the store " + save.string() + ": " + std::strerror(error));
    }
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::filesystem::path SaveLock::lockFileOf(const std::filesystem::path& save) {
    std::filesystem::path lockFile = save;
    lockFile += ".lock";
    return lockFile;
}
