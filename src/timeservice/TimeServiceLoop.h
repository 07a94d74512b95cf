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
#include <thread>

#include "engine/base/FileHandle.h"
#include "timeservice/TimeServiceRequest.h"

// The time service's connections, all served by one thread that waits on every socket at
// once: a slow or silent client costs a socket, never a turn. Limits as TimeService states
// them. Closing ends every connection and joins the thread.
class TimeServiceLoop {
public:
    struct Limits {
        std::chrono::milliseconds wholeRequest{2000};
        // A reply whose client takes none of its bytes for this long is dropped.
        std::chrono::milliseconds write{1000};
        std::chrono::milliseconds held{30000};
        std::size_t unfinishedPerPeer = 8;
        std::size_t connections = 128;
        std::size_t requestBytes = TimeServiceRequest::kMostBytes;
    };
    // What goes back: `bytes`, then, when `file` is open, its next `fileBytes` bytes, read a
    // chunk at a time as the client takes them, so a large file costs neither the memory
    // of its size nor another client's turn.
    struct Reply {
        Reply() = default;
        // Most replies are whole strings.
        Reply(std::string whole) : bytes(std::move(whole)) {}
        std::string bytes;
        FileHandle file;
        std::uint64_t fileBytes = 0;
    };
    // The reply to a complete request, or nullopt to hold it unanswered (asked again after
    // wakeHeld()). Called on the serving thread.
    using Answer = std::function<std::optional<Reply>(const TimeServiceRequest&)>;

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
    // The status line and headers of a reply that closes the connection, up to the empty
    // line; `moreHeaders` are whole lines, each ending in CRLF.
    static std::string head(int status, std::string_view contentType, std::uint64_t contentLength,
                            std::string_view moreHeaders = "");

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
