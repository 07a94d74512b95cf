#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct HttpResponse {
    bool ok = false;
    long status = 0;    // 0 when no HTTP reply arrived
    std::string error;  // empty when ok: "HTTP 503", "reply too large" or the network error
    std::string body;
};

struct HttpClientOptions {
    std::chrono::milliseconds timeout{3000};  // whole request
    std::chrono::milliseconds connectTimeout{2000};
    std::size_t maxInFlight = 4;
    std::size_t maxBodyBytes = 4096;
};

// Plain-HTTP GET requests driven from the frame loop: get() starts one, poll() moves all of
// them on without blocking and runs the completions of those that ended, on the caller's
// thread. Starts no threads of its own.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpClientOptions options = {});
    // Drops the running requests without calling their completions.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // False, and onDone is never called, when maxInFlight requests are already running or
    // the request cannot be set up; otherwise onDone runs exactly once, inside a later poll().
    bool get(std::string url, Completion onDone);
    void poll();
    std::size_t inFlight() const;

    // Blocks until every request started since the last call has finished on the wire, or
    // the limit passes; the completions still run in the next poll(). Headless runs call it
    // after each frame, so that a script sees the same replies however loaded the machine
    // is. Requests that outlived an earlier wait are not waited for again.
    void waitForNewReplies(std::chrono::milliseconds limit);

private:
    struct Transfers;

    HttpClientOptions options_;
    std::unique_ptr<Transfers> transfers_;
};
