#pragma once

#include <filesystem>

// Whether a file brought in from outside is a save the game can play on, before it takes the
// player's save's place: a SQLite database that passes its integrity check and holds the
// store's kv table. The file is read as it lies, without a log beside it, and never written.
class SaveFileCheck {
public:
    enum class Verdict {
        Save,
        Unreadable,    // missing, or it cannot be read
        NotADatabase,  // not a SQLite file at all
        Damaged,       // a SQLite file whose pages do not hold together
        NotASave,      // a sound database without the store's table
    };

    static Verdict examine(const std::filesystem::path& file);
};
