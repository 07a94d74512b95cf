#pragma once

#include <functional>
#include <string>

// The save's folder kept in the browser's IndexedDB (web/herodice-library.js): emscripten's
// file system holds the files while the page runs, and this copies them to IndexedDB and
// back. Every frame that wrote the save is copied once it ends, so a tab closed at any
// moment loses at most the frame being copied; copies never overlap: one asked for while
// another runs follows it. A copy that fails is tried again, and the page tells the player
// at once.
class BrowserStorage {
public:
    // Loads `folder` from IndexedDB, then calls ready(true) from the browser's event loop;
    // ready(false) when the browser keeps nothing (a private window, site data blocked),
    // and the folder then lives in memory only.
    static void mount(const std::string& folder, std::function<void(bool kept)> ready);

    // Starts a copy of the folder to IndexedDB (or queues one behind the running one, or
    // for the next try while copies fail).
    static void persist();
    // The same, trying at once even while copies fail: the page is going away.
    static void persistNow();
    // Copies the folder and loads the page again once the copy landed; when it cannot land,
    // the game's herodice_restart_refused() is called instead.
    static void persistThenReload();
    // Whether a copy is running, queued or waiting to be tried again.
    static bool persisting();
    // Whether the last copy failed: the save in IndexedDB is older than the game's.
    static bool failing();
    static bool kept();
};
