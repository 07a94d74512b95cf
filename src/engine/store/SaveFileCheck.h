#pragma once

#include <filesystem>
#include <string>

#include "engine/store/Store.h"

// Whether a file may become the player's save (an import): a sound SQLite database, with
// the game's table, and no value of a kind this build cannot read under a key the game
// uses. It only reads the file. Engine side and free of any window, so every build checks
// a file the same way.
class SaveFileCheck {
public:
    enum class Verdict {
        Fine,
        Unreadable,  // no such file, not a file, or another program holds it
        Damaged,     // not an SQLite database, or one that fails its integrity check
        NotASave,    // a database without the game's table
        Newer,       // a newer version of the game wrote it
        TheSaveItself,
    };
    struct Result {
        Verdict verdict = Verdict::Fine;
        // What was wrong, in a log line's words; for Newer the key alone.
        std::string detail;
        bool fine() const { return verdict == Verdict::Fine; }
    };

    // `save` is the save it would replace (empty for one in memory): the file may not be it.
    static Result examine(const std::filesystem::path& file, const std::filesystem::path& save,
                          const Store::KeyFilter& usedKey);
};
