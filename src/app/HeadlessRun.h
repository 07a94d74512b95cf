#pragma once

struct RunOptions;

// Runs a driver script without a window; returns the driver's exit status.
int runHeadless(const RunOptions& options);
