#pragma once

struct RunOptions;

// `herodice export FILE`: writes a consistent copy of the save to FILE.
int runExport(const RunOptions& options);
// `herodice import FILE`: checks FILE and makes it the save, keeping the old one beside it.
// Refused, with nothing changed, while another copy of the game holds the save.
int runImport(const RunOptions& options);
