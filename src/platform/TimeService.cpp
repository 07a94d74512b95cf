#include "platform/TimeService.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <stdexcept>

namespace {

// A hung request is let go after this long, so no server thread outlives a forgotten Hang.
constexpr auto kHangLimit = std::chrono::seconds(30);

// Connections are served by this many threads; the rest wait their turn.
constexpr std::size_t kServingThreads = 8;
// The kernel hands a connection over only once its request has arrived, waiting this
// long: one that opens and says nothing never takes a serving thread from the game's
// own clock, which sends its request as soon as it connects.
constexpr int kSecondsToFirstByte = 3;
// A request that has begun must arrive whole this soon, and a reply go out.
constexpr auto kReadWriteLimit = std::chrono::seconds(1);

void listeningSocketOptions(int socket) {
    const int yes = 1;
    // As the library's own default: a port can be bound again while old connections linger.
    setsockopt(socket, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
    setsockopt(socket, IPPROTO_TCP, TCP_DEFER_ACCEPT, &kSecondsToFirstByte,
               sizeof kSecondsToFirstByte);
}

// Route patterns are regular expressions: the dot must not match any character.
constexpr const char* kPathPattern = R"(/cgi-bin/gts/time5a\.pr)";

}  // namespace

TimeService::TimeService(std::function<std::int64_t()> wallClockMillis)
    : wallClockMillis_(std::move(wallClockMillis)) {}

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
    // Down still listens first, because only a bound socket turns port 0 into a real number. port_
    // keeps that number after the close, so a later open() asks for the same port.
    if (mode_ == TimeServiceMode::Down) {
        close();
    }
    return port_;
}

void TimeService::stop() {
    if (server_) {
        close();
    }
    started_ = false;
}

bool TimeService::setMode(TimeServiceMode mode) {
    {
        // Under the lock, so that a handler cannot check the mode and then miss the wake-up.
        std::lock_guard lock(hangMutex_);
        mode_ = mode;
    }
    hangChanged_.notify_all();
    if (!started_) {
        return true;
    }
    if (mode == TimeServiceMode::Down && server_) {
        close();
    } else if (mode != TimeServiceMode::Down && !server_) {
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
    // Stopping comes before the mask is restored, so a second SIGINT or SIGTERM stays pending and
    // cannot cut the shutdown short.
    stop();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return received;
}

bool TimeService::open() {
    auto server = std::make_unique<httplib::Server>();
    // One request per connection: closing for Down then ends every connection at once
    // instead of leaving kept-alive ones that still answer. A connection reaches a thread
    // with its request already there (see kSecondsToFirstByte), so it may not idle at all:
    // one the kernel let through empty after its wait is dropped within milliseconds.
    server->new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
    server->set_socket_options(listeningSocketOptions);
    server->set_keep_alive_max_count(1);
    server->set_keep_alive_timeout(0);
    server->set_read_timeout(kReadWriteLimit);
    server->set_write_timeout(kReadWriteLimit);
    server->Get(kPathPattern, [this](const httplib::Request&, httplib::Response& response) {
        TimeServiceMode mode = mode_;
        if (mode == TimeServiceMode::Hang) {
            mode = waitWhileHanging();
        }
        switch (mode) {
            case TimeServiceMode::Up:
                response.set_content(replyAt(wallClockMillis_()), "text/plain");
                break;
            case TimeServiceMode::Garbage:
                response.set_content(std::string(kGarbageBody), "text/plain");
                break;
            case TimeServiceMode::Future:
                response.set_content(replyAt(wallClockMillis_() + kFutureMillis), "text/plain");
                break;
            case TimeServiceMode::Down:
            case TimeServiceMode::Hang:
                response.status = 503;
                break;
        }
    });

    if (port_ == 0) {
        const int bound = server->bind_to_any_port(host_);
        if (bound <= 0) {
            return false;
        }
        port_ = static_cast<std::uint16_t>(bound);
    } else if (!server->bind_to_port(host_, port_)) {
        return false;
    }
    {
        std::lock_guard lock(hangMutex_);
        closing_ = false;
    }
    listenerEnded_ = false;
    httplib::Server* serving = server.get();
    listener_ = std::thread([this, serving] {
        serving->listen_after_bind();
        listenerEnded_ = true;
    });
    // stop() is ignored until the listen loop runs, so close() must not come before it.
    while (!serving->is_running() && !listenerEnded_) {
        std::this_thread::yield();
    }
    server_ = std::move(server);
    if (listenerEnded_) {
        close();
        return false;
    }
    return true;
}

void TimeService::close() {
    {
        std::lock_guard lock(hangMutex_);
        closing_ = true;
    }
    hangChanged_.notify_all();
    // The listen loop returns only after every handler has, hence the wake-up first.
    server_->stop();
    listener_.join();
    server_.reset();
}

TimeServiceMode TimeService::waitWhileHanging() {
    std::unique_lock lock(hangMutex_);
    const bool released = hangChanged_.wait_for(
        lock, kHangLimit, [this] { return closing_ || mode_ != TimeServiceMode::Hang; });
    if (!released || closing_) {
        return TimeServiceMode::Down;
    }
    return mode_;
}
