#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/HttpGetter.h"
#include "timeservice/InProcessTimeService.h"

// Asks the time service through `primary`; a request that fails there (no reply, an error
// status) is answered from the device's wall clock instead, and so is every request for the
// next `pause` of real time, so a page served without a time service does not ask it in vain
// every second. The game keeps time offline, as the desktop does with its own service.
class FallbackTimeGetter final : public HttpGetter {
public:
    FallbackTimeGetter(std::unique_ptr<HttpGetter> primary,
                       std::function<std::int64_t()> wallClockMillis,
                       std::function<double()> steadySeconds, double pause = 60);

    bool get(std::string url, Completion onDone) override;
    std::size_t poll() override;
    std::size_t inFlight() const override;
    bool repliesReady() const override;
    // The device clock's answers are ready at once; only the service's may be waited for.
    bool wakesOnReply() const override { return primary_->wakesOnReply(); }
    void waitForNewReplies(std::chrono::milliseconds limit) override;

    // Whether the latest answer came from the device's clock.
    bool onDeviceClock() const { return onDeviceClock_; }

private:
    std::unique_ptr<HttpGetter> primary_;
    InProcessTimeService fallback_;
    std::function<double()> steadySeconds_;
    double pause_;
    double askPrimaryAgainAt_ = 0;
    bool onDeviceClock_ = false;
};
