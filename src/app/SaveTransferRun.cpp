#include "app/SaveTransferRun.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/RunOptions.h"
#include "app/StartError.h"
#include "engine/store/SaveTransfer.h"
#include "engine/store/Store.h"
#include "save/GameKeys.h"

namespace {

std::filesystem::path savePath(const RunOptions& options) {
    return options.store.value_or(Settings::defaultStorePath());
}

}  // namespace

// A save another copy holds, or one a newer version wrote, throws StoreError from the open;
// main reports it like any other refused start.
int runExport(const RunOptions& options) {
    const std::filesystem::path save = savePath(options);
    // Opening a save that is not there would make an empty one only to export it.
    std::error_code error;
    if (!std::filesystem::exists(save, error)) {
        std::cerr << "herodice: there is no save at " << save.string() << " to export\n";
        return StartError::kExitStatus;
    }
    const auto store = Store::open(save, GameKeys::used);
    store->exportTo(options.transferFile);
    std::cout << "herodice: exported the save " << save.string() << " to "
              << options.transferFile.string() << '\n';
    return 0;
}

int runImport(const RunOptions& options) {
    const std::filesystem::path save = savePath(options);
    const auto store = Store::open(save, GameKeys::used);
    const SaveTransfer::Imported imported =
        SaveTransfer::importInto(*store, options.transferFile, GameKeys::used);
    if (!imported.check.fine()) {
        const std::string why = imported.check.verdict == SaveFileCheck::Verdict::Newer
                                    ? "a newer version of the game wrote it (" +
                                          imported.check.detail + " cannot be read)"
                                    : imported.check.detail;
        std::cerr << "herodice: cannot import " << options.transferFile.string() << ": " << why
                  << "; the save " << save.string() << " is unchanged\n";
        return StartError::kExitStatus;
    }
    std::cout << "herodice: imported " << options.transferFile.string() << " into the save "
              << save.string() << "; the save before it is kept as " << imported.backup.string()
              << '\n';
    return 0;
}
