/*
 * Imports in a fixed order: check the file, export the current save as a backup, then replace the
 * rows. A failed check returns before anything is written, and an exception from the export leaves
 * the replacement unreached.
 */
#include "engine/store/SaveTransfer.h"

#include <string>
#include <system_error>

#include "engine/base/Log.h"

namespace {

std::filesystem::path freeBackupName(const std::filesystem::path& save) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = save;
        candidate += ".before-import-" + std::to_string(n);
        // symlink_status does not follow links, so a dangling link also counts as taken. With 1
        // and 2 taken, the result ends in 3.
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
}

}  // namespace

SaveTransfer::Imported SaveTransfer::importInto(Store& store, const std::filesystem::path& from,
                                                const Store::KeyFilter& usedKey) {
    Imported imported;
    imported.check = SaveFileCheck::examine(from, store.path(), usedKey);
    if (!imported.check.fine()) {
        return imported;
    }
    if (!store.path().empty()) {
        imported.backup = freeBackupName(store.path());
        store.exportTo(imported.backup);
    }
    store.replaceWith(from);
    Log::write(
        "store " + store.path().string() + ": imported " + from.string() +
        (imported.backup.empty() ? "" : "; the save before it is " + imported.backup.string()));
    return imported;
}
