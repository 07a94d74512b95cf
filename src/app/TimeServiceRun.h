#pragma once

struct RunOptions;

// Serves the game's time service on a port until interrupted.
int runTimeService(const RunOptions& options);
