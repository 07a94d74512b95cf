/*
 * Sends time requests to the primary getter and turns to the device's clock when one fails. get
 * wraps the caller's completion, so the choice is made when the reply arrives. A failure also
 * starts a pause, during which get goes straight to the fallback.
 */
#include "timeservice/FallbackTimeGetter.h"

#include <utility>

#include "engine/base/Log.h"

FallbackTimeGetter::FallbackTimeGetter(std::unique_ptr<HttpGetter> primary,
                                       std::function<std::int64_t()> wallClockMillis,
                                       std::function<double()> steadySeconds, double pause)
    : primary_(std::move(primary)),
      fallback_(std::move(wallClockMillis)),
      steadySeconds_(std::move(steadySeconds)),
      pause_(pause) {}

bool FallbackTimeGetter::get(std::string url, Completion onDone) {
    if (steadySeconds_() < askPrimaryAgainAt_) {
        return fallback_.get(std::move(url), std::move(onDone));
    }
    const std::string asked = url;
    auto answer = [this, asked, onDone = std::move(onDone)](const HttpResponse& response) {
        if (response.ok) {
            if (onDeviceClock_) {
                Log::write("time: the time service answers again");
            }
            onDeviceClock_ = false;
            onDone(response);
            return;
        }
        if (!onDeviceClock_) {
            Log::write("time: no answer from the time service (" + response.error +
                       "); the device's clock keeps time");
        }
        onDeviceClock_ = true;
        // With a pause of 60, a failure at 100 keeps new requests off the primary until 160; at
        // 160 itself it is asked again.
        askPrimaryAgainAt_ = steadySeconds_() + pause_;
        // Answered in the next poll, as any reply is.
        fallback_.get(asked, onDone);
    };
    // Passed as a copy, so answer can still be called below if the primary takes no request.
    if (primary_->get(std::move(url), answer)) {
        return true;
    }
    HttpResponse refused;
    refused.error = "request refused";
    answer(refused);
    return true;
}

std::size_t FallbackTimeGetter::poll() {
    // Polled first, in its own statement: a failure delivered here queues a device-clock answer,
    // which the fallback's poll then hands over in the same call.
    const std::size_t ran = primary_->poll();
    return ran + fallback_.poll();
}

std::size_t FallbackTimeGetter::inFlight() const {
    return primary_->inFlight() + fallback_.inFlight();
}

bool FallbackTimeGetter::repliesReady() const {
    return primary_->repliesReady() || fallback_.repliesReady();
}

void FallbackTimeGetter::waitForNewReplies(std::chrono::milliseconds limit) {
    primary_->waitForNewReplies(limit);
}
