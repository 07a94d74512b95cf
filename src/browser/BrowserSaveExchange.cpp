/*
 * Moves saves between the game and the player's own files. Export writes a copy of the store to a
 * scratch file, which the page reads and downloads. Import is spread over several calls:
 * importSave opens the page's picker, filePicked checks and stages the chosen file and asks for a
 * reload, and restartRefused undoes the staging when the page reports that it could not be kept.
 * Outcomes reach the player as floating messages, and failures are also logged.
 */
#include "browser/BrowserSaveExchange.h"

#include <emscripten.h>

#include <cstdio>

#include "backends/browser/BrowserStorage.h"
#include "engine/base/Log.h"
#include "engine/clock/DeviceClock.h"
#include "engine/store/ImportedSave.h"
#include "engine/store/SaveFileCheck.h"
#include "engine/store/Store.h"
#include "hero/FloatingMessages.h"
#include "save/GameKeys.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "ui/ScreenRegistry.h"

namespace {

// Outside the save's folder: neither is ever copied to IndexedDB.
constexpr const char* kExportFile = "/tmp/herodice-export.db";

// clang-format off
EM_JS(void, download_file, (const char* path, const char* name), {
    const file = UTF8ToString(path);
    const bytes = FS.readFile(file);
    FS.unlink(file);
    Module.herodiceDownload(UTF8ToString(name), bytes);
});

// Gives no result here: the page writes the chosen file and calls back later, which ends in
// filePicked.
EM_JS(void, pick_file, (), {
    Module.herodicePickFile();
});

// A page that lacks the function yields 0, which keepingNote words as still asking.
EM_JS(int, page_persist_state, (), {
    return Module.herodicePersistState ? Module.herodicePersistState() : 0;
});
// clang-format on

// As the page counts them (web/herodice-page.js).
enum PersistState { kAsking = 0, kGranted = 1, kDenied = 2, kUnavailable = 3 };

// Both checks matter: there may be no message object, or one without a Countdown, and then the
// message's time is left as it is.
void tell(const std::string& text, bool warning) {
    Object* message = warning ? FloatingMessages::showWarning(text) : FloatingMessages::show(text);
    if (Countdown* countdown = message != nullptr ? message->findComponent<Countdown>() : nullptr) {
        countdown->setTimeBeforeDisable(6);
    }
}

std::string refusal(const SaveFileCheck::Result& check) {
    using Verdict = SaveFileCheck::Verdict;
    switch (check.verdict) {
        case Verdict::Damaged:
            return gameText("browser.refused_damaged");
        case Verdict::NotASave:
            return gameText("browser.refused_not_a_save");
        case Verdict::Newer:
            return gameText("browser.refused_newer", {{"version", check.detail}});
        case Verdict::TheSaveItself:
            return gameText("browser.refused_the_save_itself");
        // Unreadable takes the general wording below. Fine is listed only to complete the switch,
        // since filePicked asks for a refusal only when the check is not fine.
        case Verdict::Unreadable:
        case Verdict::Fine:
            break;
    }
    return gameText("browser.refused_unreadable");
}

}  // namespace

BrowserSaveExchange::BrowserSaveExchange(Store& store, const DeviceClock& clock,
                                         std::filesystem::path save)
    : store_(store), clock_(clock), save_(std::move(save)) {}

void BrowserSaveExchange::exportSave() {
    const DateTime today = clock_.now();
    // With a four-digit year the name takes 27 characters and a terminator, so 40 leaves room.
    char name[40];
    std::snprintf(name, sizeof name, "herodice-save-%04d-%02d-%02d.db", today.year(), today.month(),
                  today.day());
    try {
        store_.exportTo(kExportFile);
    } catch (const StoreError& error) {
        Log::write(std::string("export: ") + error.what());
        tell(gameText("browser.export_failed"), true);
        return;
    }
    // The page side reads the bytes and unlinks the scratch file before it hands them on, so a
    // finished export leaves no copy behind.
    download_file(kExportFile, name);
    tell(gameText("browser.exported", {{"file", name}}), false);
}

void BrowserSaveExchange::importSave() {
    // A staged file has to outlive the reload, which it cannot do when storage is not kept, so the
    // player is told before choosing anything.
    if (!BrowserStorage::kept()) {
        tell(gameText("browser.import_not_kept"), true);
        return;
    }
    // Once a file is staged and the reload is pending, no further picker opens; restartRefused
    // lifts this.
    if (restarting_) {
        return;
    }
    pick_file();
}

void BrowserSaveExchange::filePicked(const std::filesystem::path& file, const std::string& name) {
    const SaveFileCheck::Result check = SaveFileCheck::examine(file, save_, GameKeys::used);
    if (!check.fine()) {
        // The overload taking an error code does not throw, so a failed clean-up cannot keep the
        // player from hearing why the file was refused.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        Log::write("import: " + name + " refused: " + check.detail);
        tell(gameText("browser.import_refused", {{"file", name}, {"reason", refusal(check)}}),
             true);
        return;
    }
    try {
        ImportedSave::stage(file, save_);
    } catch (const std::filesystem::filesystem_error& error) {
        Log::write(std::string("import: ") + error.what());
        tell(gameText("browser.import_failed"), true);
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    // Set only after staging has succeeded, so a failed attempt leaves the import open for another
    // try.
    restarting_ = true;
    // Everything played so far goes into the save that becomes the backup.
    store_.commitAll();
    // Has to follow the commit to cover its writes, and come before the call that persists the
    // folder and reloads the page.
    store_.checkpoint();
    tell(gameText("browser.importing", {{"file", name}}), false);
    BrowserStorage::persistThenReload();
}

// The game goes on with its present save. Unstaging comes before persisting, so that the stored
// folder matches and a later start finds no staged file to take.
void BrowserSaveExchange::restartRefused() {
    restarting_ = false;
    ImportedSave::unstage(save_);
    BrowserStorage::persist();
    tell(gameText("browser.import_too_big"), true);
}

void BrowserSaveExchange::tellWhenShown() {
    // Leaving early keeps the flag set, so a later call tries again; clearing it before the
    // message makes the news appear once.
    if (!tellImported_ || ScreenRegistry::find() == nullptr) {
        return;
    }
    tellImported_ = false;
    tell(gameText("browser.imported",
                  {{"backup", ImportedSave::backupFile(save_).filename().string()}}),
         false);
}

// The gravest state wins: storage that is not kept, then storage that is failing, and only then
// the page's answer about persistence. An answer outside the known numbers reads as still asking.
std::string BrowserSaveExchange::keepingNote() const {
    if (!BrowserStorage::kept()) {
        return gameText("browser.keeping_not_kept");
    }
    if (BrowserStorage::failing()) {
        return gameText("browser.keeping_failing");
    }
    switch (page_persist_state()) {
        case kGranted:
            return gameText("browser.keeping_granted");
        case kDenied:
            return gameText("browser.keeping_denied");
        case kUnavailable:
            return gameText("browser.keeping_unavailable");
        default:
            return gameText("browser.keeping_asking");
    }
}
