#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/net/HttpGetter.h"

// The embedded time service's sane answer without a socket: every request for its path is
// answered on the next poll(), from the same clock the service reads. For runs that
// play far faster than real time and never put the service through its faults (the bot),
// where two loopback connections a game second would cost more than the game itself.
class InProcessTimeService final : public HttpGetter {
public:
    // wallClockMillis gives the local wall-clock milliseconds, as the service's does.
    explicit InProcessTimeService(std::function<std::int64_t()> wallClockMillis);

    bool get(std::string url, Completion onDone) override;
    std::size_t poll() override;
    std::size_t inFlight() const override { return waiting_.size(); }
    bool repliesReady() const override { return !waiting_.empty(); }
    // Answers are ready at once: there is nothing to wait for.
    void waitForNewReplies(std::chrono::milliseconds) override {}

private:
    struct Answer {
        HttpResponse response;
        Completion onDone;
    };

    std::function<std::int64_t()> wallClockMillis_;
    std::vector<Answer> waiting_;
};
