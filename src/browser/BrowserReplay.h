#pragma once

#include <filesystem>
#include <string>

// Plays a driver script in the browser exactly as `herodice --headless --script` does on
// the desktop: a clock moved by the frames, the time answered inside the process, no
// window, the store at `store` (a file of the tab's own, not the player's save). The same
// script and seed leave the same stored values on both. Returns the driver's exit status;
// what it printed is in `output`.
int replayScript(const std::string& script, const std::filesystem::path& store,
                 std::string& output);
