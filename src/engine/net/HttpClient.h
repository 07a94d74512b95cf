#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpGetter.h"

struct HttpClientOptions {
    std::chrono::milliseconds timeout{3000};  // whole request
    std::chrono::milliseconds connectTimeout{2000};
    std::size_t maxInFlight = 4;
    std::size_t maxBodyBytes = 4096;
};

// Plain-HTTP GET requests driven from the frame loop: get() starts one, poll() moves all of
// them on without blocking and runs the completions of those that ended, on the caller's
// thread. Starts no threads of its own.
class HttpClient final : public HttpGetter {
public:
    explicit HttpClient(HttpClientOptions options = {});
    // Drops the running requests without calling their completions.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // False, and onDone is never called, when maxInFlight requests are already running or
    // the request cannot be set up; otherwise onDone runs exactly once, inside a later poll().
    bool get(std::string url, Completion onDone) override;
    std::size_t poll() override;
    std::size_t inFlight() const override;

    // Requests that outlived an earlier wait are not waited for again.
    void waitForNewReplies(std::chrono::milliseconds limit) override;

private:
    struct Transfers;

    HttpClientOptions options_;
    std::unique_ptr<Transfers> transfers_;
};
