/*
 * Keeps one sink for the whole process; write() uses it while it is non-empty.
 */
#include "platform/Log.h"

#include <iostream>
#include <utility>

namespace {

Log::Sink& currentSink() {
    // Made on first use, so it exists even when another static object logs during its
    // construction.
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::write(std::string_view line) {
    if (currentSink()) {
        currentSink()(line);
        return;
    }
    std::cerr << line << '\n';
}

void Log::setSink(Sink sink) {
    currentSink() = std::move(sink);
}
