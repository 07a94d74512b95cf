// The browser's SaveLock: one tab holds the save through the page's Web Lock or its lease in
// IndexedDB, taken before the game starts (web/save-lease.js), and the file system is the
// tab's own, so there is no lock file to make and nothing another process could open.
#include "engine/store/SaveLock.h"

#include <system_error>

namespace {

std::filesystem::path resolved(const std::filesystem::path& save) {
    std::error_code error;
    std::filesystem::path file = std::filesystem::weakly_canonical(save, error);
    return error ? save : file;
}

}  // namespace

SaveLock::SaveLock(const std::filesystem::path& save) : file_(resolved(save)) {}

SaveLock::~SaveLock() = default;

void SaveLock::holdFile() {}

std::filesystem::path SaveLock::lockFileOf(const std::filesystem::path& save) {
    return save.string() + ".lock";
}
