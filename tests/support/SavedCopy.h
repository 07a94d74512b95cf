#pragma once

#include <filesystem>
#include <string>

// What a kill at this moment would leave of a save that is open in the game: copies of
// the file and its log, beside it, for another connection to read. The game keeps its
// file locked, so the save itself cannot be read beside it.
inline std::filesystem::path savedCopy(const std::filesystem::path& save) {
    namespace fs = std::filesystem;
    const fs::path copy = save.string() + ".as-killed";
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(copy.string() + suffix);
    }
    fs::copy_file(save, copy);
    if (const fs::path log = save.string() + "-wal"; fs::exists(log)) {
        fs::copy_file(log, copy.string() + "-wal");
    }
    return copy;
}
