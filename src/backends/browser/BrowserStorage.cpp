/*
 * Bridges the game's storage calls to the JavaScript functions declared here. mount() starts a
 * load and parks the caller's callback; the page later calls herodice_storage_ready(), which
 * records whether files are kept and runs that callback. The recorded flag decides whether
 * persist() and persistNow() reach JavaScript at all, so before the load answers they do nothing.
 */
#include "backends/browser/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

#include <memory>
#include "engine/base/Log.h"

extern "C" {
// web/herodice-library.js
void herodice_save_folder_load(const char* folder);
void herodice_save_folder_copy(int urgent);
void herodice_save_folder_copy_then_reload();
int herodice_save_folder_busy();
int herodice_save_folder_failing();
}

namespace {

std::function<void(bool)>& readyHook() {
    static std::function<void(bool)> hook;
    return hook;
}

bool& mounted() {
    static bool kept = false;
    return kept;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void herodice_storage_ready(int kept) {
    mounted() = kept != 0;
    if (!mounted()) {
        Log::write("storage: the browser keeps no files here; the save lasts as long as the tab");
    }
    std::function<void(bool)> ready = std::move(readyHook());
    // A moved-from std::function has an unspecified state, so it is cleared. Emptying the slot
    // before the call lets the callback mount again.
    readyHook() = nullptr;
    if (ready) {
        ready(mounted());
    }
}

void BrowserStorage::mount(const std::string& folder, std::function<void(bool kept)> ready) {
    readyHook() = std::move(ready);
    herodice_save_folder_load(folder.c_str());
}

void BrowserStorage::persist() {
    if (mounted()) {
        herodice_save_folder_copy(0);
    }
}

void BrowserStorage::persistNow() {
    if (mounted()) {
        herodice_save_folder_copy(1);
    }
}

void BrowserStorage::persistThenReload() {
    herodice_save_folder_copy_then_reload();
}

bool BrowserStorage::persisting() {
    return herodice_save_folder_busy() != 0;
}

bool BrowserStorage::failing() {
    return herodice_save_folder_failing() != 0;
}

bool BrowserStorage::kept() {
    return mounted();
}
