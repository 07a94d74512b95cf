#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "timeservice/TimeServiceLoop.h"

// Up answers; Down refuses connections (the port is really closed); Hang accepts and never
// answers; Garbage answers 200 with a body that is not a time; Future answers a well-formed
// time kFutureMillis ahead of the true one, as a service with a broken clock would.
enum class TimeServiceMode { Up, Down, Hang, Garbage, Future };

// The game's own time service: answers GET kPath with kReplyPrefix followed by the decimal
// milliseconds that wallClockMillis returns. One thread serves every connection, so no
// client can hold another's turn: a request must arrive whole within kWholeRequestLimit,
// one peer keeps at most kMostUnfinishedPerPeer requests unfinished, and a new connection
// always gets in (pushing out the oldest unfinished one when full), so a client that sends
// its request at once, as the game's own clock does, is answered however many others
// linger. The port is bound exclusively: no other socket can listen on it beside this one.
// Everything but the serving (start, stop, setMode) is for one controlling thread.
//
// Given an answer for the other paths, it serves a browser beside the clock on the same
// port: requests may then carry a browser's headers (kMostBrowserRequestBytes) and a reply
// may take kBrowserWriteStall between the pieces the client takes.
class TimeService {
public:
    static constexpr std::string_view kPath = "/cgi-bin/gts/time5a.pr";
    static constexpr std::string_view kReplyPrefix = "t=";
    static constexpr std::string_view kGarbageBody = "??not-a-number";
    // Ten years of 365 days.
    static constexpr std::int64_t kFutureMillis = 10LL * 365 * 24 * 3600 * 1000;
    // A request is a hundred bytes sent in one piece; two seconds leave a slow network
    // room and stay under the game's three-second timeout, so a client dripping its
    // request byte by byte is dropped before the clock it delays would give up.
    static constexpr std::chrono::milliseconds kWholeRequestLimit{2000};
    static constexpr std::size_t kMostUnfinishedPerPeer = 8;
    static constexpr std::size_t kMostConnections = 128;
    // A browser's request with its cookies and client hints runs to a few kilobytes; eight
    // is what common servers allow for a request's line and headers.
    static constexpr std::size_t kMostBrowserRequestBytes = 8192;
    // A browser busy compiling what it fetched may stop reading for a while.
    static constexpr std::chrono::milliseconds kBrowserWriteStall{10000};

    // wallClockMillis is called from the server's threads, so it must be thread-safe. It
    // gives the local wall-clock milliseconds: UTC epoch milliseconds plus the UTC offset.
    // otherPaths answers every path but kPath, on the serving thread; without it they get 404.
    explicit TimeService(std::function<std::int64_t()> wallClockMillis,
                         TimeServiceLoop::Answer otherPaths = {});
    ~TimeService();
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;

    // Binds (port 0: an ephemeral one) and serves; returns the bound port. Throws
    // std::runtime_error when the port cannot be bound. With the mode Down the port is
    // bound, then closed at once, so that a later Up reopens the same port.
    std::uint16_t start(const std::string& host = "127.0.0.1", std::uint16_t port = 0);
    // Ends every hung request and joins the server's threads.
    void stop();

    // Takes effect at once, also for requests that are hanging now. False when coming back
    // from Down and the port cannot be bound again (someone else took it).
    bool setMode(TimeServiceMode mode);
    TimeServiceMode mode() const { return mode_; }
    std::uint16_t port() const { return port_; }

    // The body of a sane answer at that local wall-clock time.
    static std::string replyAt(std::int64_t wallClockMillis) {
        return std::string(kReplyPrefix) + std::to_string(wallClockMillis);
    }

    // "up", "down", "hang", "garbage", "future".
    static std::optional<TimeServiceMode> parseMode(std::string_view name);

    // Serves until SIGINT or SIGTERM arrives, then stops and returns the signal's number.
    // Call it before other threads start: it blocks the two signals in the calling thread,
    // and the server's threads inherit that, so only its wait sees them. onListening gets
    // the bound port. Throws like start().
    int runUntilSignal(const std::string& host, std::uint16_t port,
                       const std::function<void(std::uint16_t)>& onListening = {});

private:
    bool open();
    void close();

    std::function<std::int64_t()> wallClockMillis_;
    TimeServiceLoop::Answer otherPaths_;
    std::string host_;
    std::uint16_t port_ = 0;
    bool started_ = false;
    std::atomic<TimeServiceMode> mode_{TimeServiceMode::Up};

    std::unique_ptr<TimeServiceLoop> loop_;
};
