#pragma once

struct RunOptions;

// `herodice sim`: plays many bots to an in-game year and writes the economy per year as a
// table (CSV) and a chart (PNG).
int runSim(const RunOptions& options);
