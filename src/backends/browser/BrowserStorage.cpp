#include "backends/browser/BrowserStorage.h"

#include <emscripten.h>

#include <memory>
#include <utility>

#include "engine/base/Log.h"

namespace {

std::function<void(bool)>& readyHook() {
    static std::function<void(bool)> hook;
    return hook;
}

bool& mounted() {
    static bool kept = false;
    return kept;
}

// clang-format off
EM_JS(void, mount_and_load, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    const done = function(kept) { Module.ccall('herodice_storage_ready', null, ['number'], [kept ? 1 : 0]); };
    if (typeof indexedDB === 'undefined') {
        done(false);
        return;
    }
    try {
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        done(false);
        return;
    }
    FS.syncfs(true, function(error) { done(!error); });
});

EM_JS(void, copy_to_indexeddb, (), {
    const storage = Module.herodiceStorage || (Module.herodiceStorage = { running: false, again: false });
    if (storage.running) {
        storage.again = true;
        return;
    }
    const run = function() {
        storage.running = true;
        storage.again = false;
        FS.syncfs(false, function(error) {
            if (error) {
                console.error('herodice: the save could not be copied to IndexedDB', error);
            }
            storage.running = false;
            if (storage.again) {
                run();
            }
        });
    };
    run();
});

EM_JS(int, copy_pending, (), {
    const storage = Module.herodiceStorage;
    return storage && (storage.running || storage.again) ? 1 : 0;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void herodice_storage_ready(int kept) {
    mounted() = kept != 0;
    if (!mounted()) {
        Log::write("storage: the browser keeps no files here; the save lasts as long as the tab");
    }
    std::function<void(bool)> ready = std::move(readyHook());
    readyHook() = nullptr;
    if (ready) {
        ready(mounted());
    }
}

void BrowserStorage::mount(const std::string& folder, std::function<void(bool kept)> ready) {
    readyHook() = std::move(ready);
    mount_and_load(folder.c_str());
}

void BrowserStorage::persist() {
    if (mounted()) {
        copy_to_indexeddb();
    }
}

bool BrowserStorage::persisting() {
    return copy_pending() != 0;
}
