#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "engine/clock/DateTime.h"
#include "engine/scene/Input.h"

// Writes what a player does in the window as a driver script that replays the session
// headless: the seed and the clock it started with, then every key and button press with
// the frames between them. A player's bug report can then be this one file.
class SessionRecorder {
public:
    explicit SessionRecorder(std::ostream& out) : out_(out) {}

    void begin(std::uint64_t seed, const DateTime& local, std::int64_t utcOffsetSeconds);
    // One more frame of the fixed step has run.
    void frame() { ++pendingFrames_; }
    // Keys the driver cannot press are left out: they do nothing in the game either.
    void key(Key key);
    void click(std::string_view buttonName);
    // Writes the frames since the last input; the script then ends where the session did.
    void end();

    // "2027-01-05T07:59:30+08:00", as the driver's clock command reads it.
    static std::string isoTime(const DateTime& local, std::int64_t utcOffsetSeconds);

private:
    void flushFrames();

    std::ostream& out_;
    long long pendingFrames_ = 0;
};
