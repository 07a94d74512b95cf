#pragma once

#include <filesystem>

#include "engine/store/SaveFileCheck.h"
#include "engine/store/Store.h"

// Moves a save between devices: an import replaces every row of the open store by a
// checked file's, after keeping the save as it was beside it. The store's lock is held
// throughout, so no other copy of the game can be playing the save being replaced.
class SaveTransfer {
public:
    struct Imported {
        SaveFileCheck::Result check;  // not fine: nothing was changed
        // The save as it was before, "<save>.before-import-<n>"; empty for one in memory.
        std::filesystem::path backup;
    };
    // Throws StoreError when the backup or the copy cannot be written; the save is then as
    // it was.
    static Imported importInto(Store& store, const std::filesystem::path& from,
                               const Store::KeyFilter& usedKey);
};
