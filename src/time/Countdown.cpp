/*
 * Three private TimedTask kinds do the waiting: each advance() feeds the elapsed time to its Wait
 * and returns true to go on or false once finished. The Countdown factories only build these tasks
 * and hand over ownership; a task does nothing until its holder steps it. The component half keeps
 * its own clock in secondsLeft, refilled on enable and drained by update().
 */
#include "time/Countdown.h"

#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"

namespace {

class DelayedCall : public TimedTask {
public:
    DelayedCall(float delay, std::function<void()> call) : wait_(delay), call_(std::move(call)) {}

    bool advance(double dt) override {
        if (!wait_.advance(dt)) {
            return true;
        }
        call_();
        return false;
    }
    double secondsUntilDue() const override { return wait_.remaining(); }

private:
    Wait wait_;
    std::function<void()> call_;
};

class RepeatedCall : public TimedTask {
public:
    RepeatedCall(float delay, std::function<void()> call)
        : delay_(delay), wait_(delay), call_(std::move(call)) {}

    bool advance(double dt) override {
        if (wait_.advance(dt)) {
            // Restarted before the call, so secondsUntilDue() already tells of the next round
            // while the callback runs.
            wait_.restart(delay_);
            call_();
        }
        return true;
    }
    double secondsUntilDue() const override { return wait_.remaining(); }

private:
    float delay_;
    Wait wait_;
    std::function<void()> call_;
};

// Calls with the count going down to 1, then the closing callback one frame later.
class CountedCall : public TimedTask {
public:
    CountedCall(float delay, int times, std::function<void(int)> call,
                std::function<void()> callback)
        : delay_(delay),
          wait_(delay),
          times_(times),
          closing_(times <= 0),
          call_(std::move(call)),
          callback_(std::move(callback)) {}

    bool advance(double dt) override {
        if (closing_) {
            // The closing callback may be empty; call_ may not be when times is above 0.
            if (callback_) {
                callback_();
            }
            return false;
        }
        if (!wait_.advance(dt)) {
            return true;
        }
        // The count is passed before it drops: times 3 calls with 3, 2, 1, and the step after that
        // closes.
        call_(times_);
        times_ -= 1;
        if (times_ <= 0) {
            closing_ = true;
        } else {
            wait_.restart(delay_);
        }
        return true;
    }
    // Zero while closing, since the wait was not restarted and the closing step is due at once.
    double secondsUntilDue() const override { return closing_ ? 0 : wait_.remaining(); }

private:
    float delay_;
    Wait wait_;
    int times_;
    bool closing_;
    std::function<void(int)> call_;
    std::function<void()> callback_;
};

}  // namespace

std::unique_ptr<TimedTask> Countdown::callAfter(float delay, std::function<void()> call) {
    return std::make_unique<DelayedCall>(delay, std::move(call));
}

std::unique_ptr<TimedTask> Countdown::callEvery(float delay, std::function<void()> call) {
    return std::make_unique<RepeatedCall>(delay, std::move(call));
}

std::unique_ptr<TimedTask> Countdown::callRepeatedly(float delay, int times,
                                                     std::function<void(int)> call,
                                                     std::function<void()> callback) {
    return std::make_unique<CountedCall>(delay, times, std::move(call), std::move(callback));
}

void Countdown::setTimeBeforeDisable(float seconds) {
    timeBeforeDisable_ = seconds;
    // When not live, only the length is stored; onEnable() loads it later.
    if (isLive()) {
        secondsLeft = seconds;
    }
}

void Countdown::onEnable() {
    secondsLeft = timeBeforeDisable_;
    onEnabled.raise();
}

void Countdown::update() {
    secondsLeft -= object().world()->deltaTime();
    onUpdate.raise();
    // Tested after onUpdate, so a listener may still add time; exactly 0 runs one more frame.
    if (secondsLeft < 0) {
        // Switched off before the hook, so a listener that enables the countdown again is not
        // undone.
        setEnabled(false);
        onTimeout.raise();
    }
}

void Countdown::setText(Label& label) {
    text = &label;
    if (label.text() == "End") {
        return;
    }
    // Cut toward zero: 2.9 shows "2", and -0.4 shows "0".
    label.setText(std::to_string(static_cast<int>(std::trunc(secondsLeft))));
}
