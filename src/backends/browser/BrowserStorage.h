#pragma once

#include <functional>
#include <string>

// The save's folder kept in the browser's IndexedDB: emscripten's file system holds the
// files while the page runs, and this copies them to IndexedDB and back. Every frame that
// wrote the save is copied once it ends, so a tab closed at any moment loses at most the
// frame being copied; copies never overlap: one asked for while another runs follows it.
class BrowserStorage {
public:
    // Mounts `folder` on IndexedDB and loads what it held, then calls ready(true) from the
    // browser's event loop; ready(false) when the browser keeps nothing (a private window,
    // storage turned off), and the folder then lives in memory only.
    static void mount(const std::string& folder, std::function<void(bool kept)> ready);

    // Starts a copy of the mounted folder to IndexedDB (or queues one behind the running one).
    static void persist();
    // Whether a copy is running or queued: the page waits for it before it is left.
    static bool persisting();
};
