/*
 * Counts frames as they run and writes the count as one "frames" line just before the next input,
 * so the replay presses at the same frame. Call begin first, since its seed and clock lines must
 * lead the script, and end last, for the frames after the final input.
 */
#include "tools/SessionRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

const char* keyName(Key key) {
    return keyScriptName(key);
}

}  // namespace

std::string SessionRecorder::isoTime(const DateTime& local, std::int64_t utcOffsetSeconds) {
    // The sign is printed apart from the digits, so the minutes come from the absolute value:
    // -12600 seconds gives 210 minutes, written "-03:30".
    const long long offsetMinutes = std::llabs(utcOffsetSeconds) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02lld:%02lld", local.year(),
                  local.month(), local.day(), local.hour(), local.minute(), local.second(),
                  utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

void SessionRecorder::begin(std::uint64_t seed, const DateTime& local,
                            std::int64_t utcOffsetSeconds) {
    out_ << "# A session recorded in the window. Replay it with\n"
            "#   herodice --headless --script THIS_FILE\n"
            "# on a copy of the save it was recorded on (a new game: no --store).\n"
         << "seed " << seed << '\n'
         << "clock " << isoTime(local, utcOffsetSeconds) << '\n';
    out_.flush();
}

void SessionRecorder::key(Key key) {
    // A key without a script name leaves the count running, so the frames on both sides of it end
    // up in one line.
    if (const char* name = keyName(key)) {
        flushFrames();
        out_ << "press " << name << '\n';
        out_.flush();
    }
}

void SessionRecorder::click(std::string_view buttonName) {
    flushFrames();
    out_ << "click " << buttonName << '\n';
    out_.flush();
}

void SessionRecorder::end() {
    flushFrames();
    out_.flush();
}

void SessionRecorder::flushFrames() {
    if (pendingFrames_ > 0) {
        out_ << "frames " << pendingFrames_ << '\n';
        pendingFrames_ = 0;
    }
}
