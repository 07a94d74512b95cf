#include "engine/store/ImportedSave.h"

#include <array>

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// A save's files: the database and what SQLite keeps beside it, named after it.
constexpr std::array<const char*, 3> kSaveFileSuffixes = {"", "-wal", "-shm"};

}  // namespace

fs::path ImportedSave::stagedFile(const fs::path& save) {
    return withSuffix(save, ".imported");
}

fs::path ImportedSave::backupFile(const fs::path& save) {
    return withSuffix(save, ".before-import");
}

void ImportedSave::stage(const fs::path& file, const fs::path& save) {
    fs::copy_file(file, stagedFile(save), fs::copy_options::overwrite_existing);
}

void ImportedSave::unstage(const fs::path& save) {
    std::error_code ignored;
    fs::remove(stagedFile(save), ignored);
}

bool ImportedSave::takeStaged(const fs::path& save) {
    const fs::path staged = stagedFile(save);
    if (!fs::exists(staged)) {
        return false;
    }
    // With no save (a start stopped after the move below), the backup already is the save
    // that was replaced.
    if (fs::exists(save)) {
        const fs::path backup = backupFile(save);
        for (const char* suffix : kSaveFileSuffixes) {
            fs::remove(withSuffix(backup, suffix));
        }
        for (const char* suffix : kSaveFileSuffixes) {
            if (fs::exists(withSuffix(save, suffix))) {
                fs::rename(withSuffix(save, suffix), withSuffix(backup, suffix));
            }
        }
    }
    fs::rename(staged, save);
    return true;
}
