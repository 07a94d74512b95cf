#pragma once

#include <functional>

class GameApp;
struct RunOptions;

// Called before every frame of a played window run; benchmarks set up their scenes with it.
using FrameHook = std::function<void(GameApp&)>;
// Loads the game's tables; false ends the start, the problem already shown and logged.
using TableLoader = std::function<bool()>;

// Opens the game window and plays until it is closed. With --screenshot it saves a PNG
// after the given number of frames and exits; with --script it runs a driver script in
// the window, so its screenshot lines work. Throws StoreError when the save cannot be
// opened (another copy holds it, it is read-only). The tables are loaded once the first
// frame is on screen, so the window appears before anything is read.
int runWindow(const RunOptions& options, const TableLoader& loadTables,
              const FrameHook& beforeFrame = {});
