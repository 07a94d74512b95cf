#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/clock/DateTime.h"

// Keeps an outage of the time service from flooding the log: the clock asks once a second,
// and a line for every refused reply pushed every useful line out of the rotating log
// within hours. A run of refusals writes its first line, then one line a minute saying how
// many more were refused, and a line at once when the reason changes; the first good answer
// after a run of them says so, once.
class RefusedReplyLog {
public:
    explicit RefusedReplyLog(std::string source) : source_(std::move(source)) {}

    // A refused reply at `now`: `reason` tells one kind of refusal from another (a changing
    // detail, such as the milliseconds waited, belongs in `problem` only), and `problem` is
    // what the log says.
    void refused(std::string_view reason, std::string_view problem, const DateTime& now);
    // A reply that was an answer: ends the run of refusals.
    void answered();

    static constexpr double kSecondsBetweenLines = 60;

private:
    void write(std::string_view text) const;
    void writeRepeats();

    std::string source_;
    std::string reason_;
    std::string lastProblem_;
    std::int64_t refusedInRun_ = 0;
    std::int64_t unwritten_ = 0;
    DateTime lastLineAt_;
};
