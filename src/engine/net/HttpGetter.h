#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

struct HttpResponse {
    bool ok = false;
    long status = 0;    // 0 when no HTTP reply arrived
    std::string error;  // empty when ok: "HTTP 503", "reply too large" or the network error
    std::string body;
};

// What the frame loop and the network clock need of a way to ask for a page: get()
// starts a request, poll() runs the completions of those that ended, on the caller's
// thread, never blocking.
class HttpGetter {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    virtual ~HttpGetter() = default;

    // False, and onDone is never called, when the request cannot be started; otherwise
    // onDone runs exactly once, inside a later poll().
    virtual bool get(std::string url, Completion onDone) = 0;
    // Returns how many completions it ran.
    virtual std::size_t poll() = 0;
    virtual std::size_t inFlight() const = 0;
    // Whether the next poll() has a reply to hand over without waiting on anything: one
    // answered inside the process. A loop may then run its next frame at once.
    virtual bool repliesReady() const { return false; }
    // Whether a reply's arrival wakes the sleeping loop by itself (the browser's fetch):
    // a request in flight then needs no polling.
    virtual bool wakesOnReply() const { return false; }

    // Blocks until every request started since the last call has finished, or the limit
    // passes; the completions still run in the next poll(). Headless runs call it after
    // each frame, so that a script sees the same replies however loaded the machine is.
    virtual void waitForNewReplies(std::chrono::milliseconds limit) = 0;
};
