#pragma once

struct RunOptions;

// `herodice bot`: plays headless by a strategy and prints a line per in-game year.
int runBot(const RunOptions& options);
