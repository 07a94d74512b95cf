#pragma once

struct RunOptions;

// Opens the game window and plays until it is closed. With --screenshot it saves a PNG
// after the given number of frames and exits; with --script it runs a driver script in
// the window, so its screenshot lines work.
int runWindow(const RunOptions& options);
