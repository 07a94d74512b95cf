#pragma once

#include <filesystem>
#include <string>

#include "engine/services/SaveExchange.h"

class DeviceClock;
class Store;

// Export and import in a browser: export downloads the save as herodice-save-DATE.db;
// import lets the player pick a file, checks it, stages it beside the save and loads the
// page again, whose start plays it and keeps the save it replaced as a backup.
class BrowserSaveExchange : public SaveExchange {
public:
    BrowserSaveExchange(Store& store, const DeviceClock& clock, std::filesystem::path save);

    void exportSave() override;
    void importSave() override;
    std::string keepingNote() const override;

    // The file the player picked, written at `file` by the page: refused with the reason,
    // or staged for the next start.
    void filePicked(const std::filesystem::path& file, const std::string& name);
    // The staged file could not be kept in the browser's storage: nothing changes.
    void restartRefused();
    // This start took a staged file: the player hears of it once the board shows.
    void importTaken() { tellImported_ = true; }
    // Shows what is waiting to be told, once the game screen can show messages.
    void tellWhenShown();

private:
    Store& store_;
    const DeviceClock& clock_;
    std::filesystem::path save_;
    bool tellImported_ = false;
    bool restarting_ = false;
};
