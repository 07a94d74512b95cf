/*
 * Serves one HTTP path whose answer depends on a mode that can change while requests are waiting.
 * The port is bound just as long as loop_ exists: open() creates the loop with its answer
 * callback, close() destroys it, and start, stop and setMode decide between the two. The callback
 * runs on the loop's thread and reads the atomic mode afresh for each request to kPath. host_ and
 * port_ survive a close, so the same address can be bound again.
 */
#include "timeservice/TimeService.h"

#include <signal.h>

#include <stdexcept>

namespace {

// A hung request is let go after this long, so none outlives a forgotten Hang.
constexpr auto kHangLimit = std::chrono::seconds(30);
// A reply is a hundred bytes; a client that does not take it this soon is dropped.
constexpr auto kWriteLimit = std::chrono::seconds(1);

}  // namespace

TimeService::TimeService(std::function<std::int64_t()> wallClockMillis,
                         TimeServiceLoop::Answer otherPaths)
    : wallClockMillis_(std::move(wallClockMillis)), otherPaths_(std::move(otherPaths)) {}

TimeService::~TimeService() {
    stop();
}

std::uint16_t TimeService::start(const std::string& host, std::uint16_t port) {
    if (started_) {
        stop();
    }
    host_ = host;
    port_ = port;
    if (!open()) {
        throw std::runtime_error("timeservice: cannot listen on " + host + ":" +
                                 std::to_string(port));
    }
    started_ = true;
    if (mode_ == TimeServiceMode::Down) {
        close();
    }
    return port_;
}

void TimeService::stop() {
    if (loop_) {
        close();
    }
    started_ = false;
}

bool TimeService::setMode(TimeServiceMode mode) {
    // Stored before the wake-up, because the loop then asks the callback again about held requests
    // and it must see the new mode.
    mode_ = mode;
    if (loop_) {
        // Held requests are answered in the new mode at once.
        loop_->wakeHeld();
    }
    if (!started_) {
        return true;
    }
    if (mode == TimeServiceMode::Down && loop_) {
        close();
    } else if (mode != TimeServiceMode::Down && !loop_) {
        // On failure loop_ stays null and started_ stays true, so a later call with a mode other
        // than Down tries the bind again.
        return open();
    }
    return true;
}

std::optional<TimeServiceMode> TimeService::parseMode(std::string_view name) {
    if (name == "up") {
        return TimeServiceMode::Up;
    }
    if (name == "down") {
        return TimeServiceMode::Down;
    }
    if (name == "hang") {
        return TimeServiceMode::Hang;
    }
    if (name == "garbage") {
        return TimeServiceMode::Garbage;
    }
    if (name == "future") {
        return TimeServiceMode::Future;
    }
    return std::nullopt;
}

int TimeService::runUntilSignal(const std::string& host, std::uint16_t port,
                                const std::function<void(std::uint16_t)>& onListening) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &signals, &previous);
    std::uint16_t bound = 0;
    try {
        bound = start(host, port);
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        throw;
    }
    if (onListening) {
        onListening(bound);
    }
    int received = 0;
    sigwait(&signals, &received);
    // The loop's thread is joined before the old mask returns, so a second SIGINT during the
    // shutdown stays pending until the loop has ended.
    stop();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return received;
}

bool TimeService::open() {
    TimeServiceLoop::Limits limits;
    limits.wholeRequest = kWholeRequestLimit;
    limits.write = kWriteLimit;
    limits.held = kHangLimit;
    limits.unfinishedPerPeer = kMostUnfinishedPerPeer;
    limits.connections = kMostConnections;
    if (otherPaths_) {
        limits.requestBytes = kMostBrowserRequestBytes;
        limits.write = kBrowserWriteStall;
    }
    auto loop = TimeServiceLoop::listen(
        host_, port_,
        [this](const TimeServiceRequest& request) -> std::optional<TimeServiceLoop::Reply> {
            if (request.path() != kPath && otherPaths_) {
                return otherPaths_(request);
            }
            // The path is judged before the method: without otherPaths_, a POST to an unknown path
            // gets 404, while a POST to kPath gets 405.
            if (request.path() != kPath) {
                return TimeServiceLoop::reply(404);
            }
            if (request.method() != "GET") {
                return TimeServiceLoop::reply(405);
            }
            switch (mode_.load()) {
                case TimeServiceMode::Up:
                    return TimeServiceLoop::reply(200, replyAt(wallClockMillis_()));
                case TimeServiceMode::Garbage:
                    return TimeServiceLoop::reply(200, std::string(kGarbageBody));
                case TimeServiceMode::Future:
                    return TimeServiceLoop::reply(200, replyAt(wallClockMillis_() + kFutureMillis));
                case TimeServiceMode::Hang:
                    return std::nullopt;
                case TimeServiceMode::Down:
                    // Reached by a request that comes between setMode storing Down and the loop
                    // closing; it gets the 503 below.
                    break;
            }
            return TimeServiceLoop::reply(503);
        },
        limits);
    if (!loop) {
        return false;
    }
    // Port 0 is replaced by the number the kernel chose, say 40123, so reopening after Down asks
    // for 40123 again.
    port_ = loop->port();
    loop_ = std::move(loop);
    return true;
}

// Destroying the loop joins its thread, so this must not be called from the answer callback: the
// thread would be joining itself.
void TimeService::close() {
    loop_.reset();
}
