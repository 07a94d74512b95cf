#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class TimeServiceRequest;

// The time service's connections, all served by one thread that waits on every socket at
// once: a slow or silent client costs a socket, never a turn. Limits as TimeService states
// them. Closing ends every connection and joins the thread.
class TimeServiceLoop {
public:
    struct Limits {
        std::chrono::milliseconds wholeRequest{2000};
        std::chrono::milliseconds write{1000};
        std::chrono::milliseconds held{30000};
        std::size_t unfinishedPerPeer = 8;
        std::size_t connections = 128;
    };
    // The whole reply to a complete request, or nullopt to hold it unanswered (asked again
    // after wakeHeld()). Called on the serving thread.
    using Answer = std::function<std::optional<std::string>(const TimeServiceRequest&)>;

    // Binds host:port (0: an ephemeral port) exclusively and starts serving; nullptr when
    // the port cannot be bound.
    static std::unique_ptr<TimeServiceLoop> listen(const std::string& host, std::uint16_t port,
                                                   Answer answer, Limits limits);
    ~TimeServiceLoop();
    TimeServiceLoop(const TimeServiceLoop&) = delete;
    TimeServiceLoop& operator=(const TimeServiceLoop&) = delete;

    std::uint16_t port() const { return port_; }
    // Asks the answer again for every held request.
    void wakeHeld();

    // The reply with that status and body, closing the connection.
    static std::string reply(int status, const std::string& body = "");

private:
    struct Connection;

    TimeServiceLoop(int listening, std::uint16_t port, Answer answer, Limits limits);
    void serve();
    void wake();

    int listening_;
    int wakeUp_;
    std::uint16_t port_;
    Answer answer_;
    Limits limits_;
    std::atomic<bool> closing_{false};
    std::atomic<bool> heldToWake_{false};
    std::thread thread_;
};
