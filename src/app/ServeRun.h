#pragma once

struct RunOptions;

// Serves the browser build and the time service on one address until interrupted, so the
// page's clock asks its own origin.
int runServe(const RunOptions& options);
