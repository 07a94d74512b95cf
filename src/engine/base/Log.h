#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LogFile;

// The game's log: fixed diagnostic lines. Lines go to standard error, or to the sink a
// test or the driver attaches instead, and to the log file when a window run keeps one.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Something a player or tester should see: a missing device, a bad save.
    static void write(std::string_view line);
    // Progress notes ("screen: game"): the log file only, unless verbose.
    static void debug(std::string_view line);

    static void setSink(Sink sink);  // replaces the standard-error sink; empty restores it
    static void setVerbose(bool verbose);
    // Null closes the file.
    static void setFile(std::unique_ptr<LogFile> file);
};
