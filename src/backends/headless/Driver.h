#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class DriverHost;

// Runs a driver script against the game: one command per line (see docs/driver.md for the
// command table). Exit statuses: 0 every line ran, 1 an expect or click failed, 2 the
// script is malformed (nothing runs then).
class Driver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;
    };

    explicit Driver(DriverHost& host) : host_(host) {}

    int run(std::istream& script, std::ostream& out, std::ostream& err);

    // Splits a line into a command; quoted arguments keep their blanks. False with a
    // reason for a malformed line.
    static bool parse(const std::string& text, int line, Command& command, std::string& error);

private:
    // 0 to go on, 1 for a failed check.
    int execute(const Command& command, std::ostream& out, std::ostream& err);
    void advance(double seconds, double step);

    DriverHost& host_;
};
