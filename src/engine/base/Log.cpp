/*
 * Sends log lines to the screen side and to an optional file, through one shared state. The public
 * functions lock its mutex first, so lines from several threads do not mix and neither sink nor
 * file is replaced in the middle of a write.
 */
#include "engine/base/Log.h"

#include <iostream>
#include <mutex>
#include <utility>

#include "engine/base/LogFile.h"

namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    bool verbose = false;
    std::unique_ptr<LogFile> file;
};

LogState& state() {
    // Built on first use, so a static initialiser elsewhere can already log.
    static LogState current;
    return current;
}

void toScreen(LogState& log, std::string_view line) {
    if (log.sink) {
        // The mutex is held here and is not recursive, so a sink must not call back into Log.
        log.sink(line);
        return;
    }
    std::cerr << line << '\n';
}

}  // namespace

void Log::write(std::string_view line) {
    LogState& log = state();
    const std::lock_guard lock(log.mutex);
    toScreen(log, line);
    if (log.file) {
        log.file->write(line);
    }
}

void Log::debug(std::string_view line) {
    LogState& log = state();
    const std::lock_guard lock(log.mutex);
    if (log.verbose) {
        toScreen(log, line);
    }
    if (log.file) {
        log.file->write(line);
    }
}

void Log::setSink(Sink sink) {
    LogState& log = state();
    const std::lock_guard lock(log.mutex);
    log.sink = std::move(sink);
}

void Log::setVerbose(bool verbose) {
    LogState& log = state();
    const std::lock_guard lock(log.mutex);
    log.verbose = verbose;
}

void Log::setFile(std::unique_ptr<LogFile> file) {
    LogState& log = state();
    const std::lock_guard lock(log.mutex);
    log.file = std::move(file);
}
