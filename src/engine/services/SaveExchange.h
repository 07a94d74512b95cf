#pragma once

#include <string>

// Where the save can leave the game as a file and come back from one, on a platform that
// keeps it out of the player's reach (a browser's storage). The platform tells the player
// how each went; an import that is taken restarts the game on it.
class SaveExchange {
public:
    virtual ~SaveExchange() = default;

    virtual void exportSave() = 0;
    virtual void importSave() = 0;
    // A line for the settings on how the platform keeps the save: whether it is kept at all,
    // and whether it may be cleared to make room.
    virtual std::string keepingNote() const = 0;
};
