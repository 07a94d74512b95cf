#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The game's log: fixed diagnostic lines, no levels. Lines go to standard error and
// to any sink a test or the driver attaches.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    static void setSink(Sink sink);  // replaces the standard-error sink; empty restores it
};
