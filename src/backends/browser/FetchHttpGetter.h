#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpGetter.h"

struct emscripten_fetch_t;

// Pages asked for with the browser's own fetch: the request runs in the browser, and its
// completion waits in a queue until poll() runs it on the frame's thread, as the desktop
// client's do; onReplyArrived tells the loop to run that poll. A relative address asks the
// page's own origin.
class FetchHttpGetter final : public HttpGetter {
public:
    struct Options {
        std::chrono::milliseconds timeout{3000};
        std::size_t maxInFlight = 4;
        std::size_t maxBodyBytes = 4096;
        // Called as each reply (or failure) arrives, between frames: the loop may be asleep.
        std::function<void()> onReplyArrived;
    };

    explicit FetchHttpGetter(Options options);
    // Cancels the requests still running: their completions never run.
    ~FetchHttpGetter() override;

    FetchHttpGetter(const FetchHttpGetter&) = delete;
    FetchHttpGetter& operator=(const FetchHttpGetter&) = delete;

    bool get(std::string url, Completion onDone) override;
    std::size_t poll() override;
    std::size_t inFlight() const override { return running_.size() + finished_.size(); }
    // A reply the browser delivered waits only for the next poll.
    bool repliesReady() const override { return !finished_.empty(); }
    // The browser cannot be waited on: its replies arrive between frames.
    void waitForNewReplies(std::chrono::milliseconds) override {}
    bool wakesOnReply() const override { return static_cast<bool>(options_.onReplyArrived); }

private:
    struct Finished {
        HttpResponse response;
        Completion onDone;
    };
    struct Request {
        FetchHttpGetter* owner;
        Completion onDone;
        emscripten_fetch_t* fetch = nullptr;
    };

    static void succeeded(emscripten_fetch_t* fetch);
    static void failed(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch, bool arrived);

    Options options_;
    std::vector<std::unique_ptr<Request>> running_;
    std::vector<Finished> finished_;
    bool closing_ = false;
};
