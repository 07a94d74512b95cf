#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/Component.h"
#include "platform/Hook.h"
#include "platform/TimedTask.h"

class Label;

// Timed tasks that call back after a delay, for ever, or a number of times; and, as a
// component, a countdown that raises hooks while it runs and switches itself off when
// its time is up.
class SetTimeOut : public Component {
public:
    static std::unique_ptr<TimedTask> CallWithDelay(float delay, std::function<void()> call);
    template <typename T>
    static std::unique_ptr<TimedTask> CallWithDelay(float delay, std::function<void(T)> call,
                                                    T parameter);
    static std::unique_ptr<TimedTask> CallWithDelayEver(float delay, std::function<void()> call);
    static std::unique_ptr<TimedTask> CallWithDelayTimes(float delay, int times,
                                                         std::function<void(int)> call,
                                                         std::function<void()> callback);

    float timeBeforeDisable() const { return timeBeforeDisable_; }
    // On a running countdown this starts it over with the new length.
    void setTimeBeforeDisable(float seconds);

    // Writes the whole seconds left into the label, unless it reads "End".
    void setText(Label& label);

    float m_Timer = 0;
    Label* text = nullptr;

    Hook<> ontimeout;
    Hook<> onupdate;
    Hook<> onenable;
    Hook<> ondisable;
    Hook<> onAwake;

protected:
    void awake() override { onAwake.raise(); }
    void start() override { onenable.raise(); }
    void onEnable() override;
    void onDisable() override { ondisable.raise(); }
    void update() override;

private:
    float timeBeforeDisable_ = 1.0f;
};

namespace settimeout_detail {

template <typename T>
class DelayedCallWithParameter : public TimedTask {
public:
    DelayedCallWithParameter(float delay, std::function<void(T)> call, T parameter)
        : wait_(delay), call_(std::move(call)), parameter_(std::move(parameter)) {}

    bool advance(double dt) override {
        if (!wait_.advance(dt)) {
            return true;
        }
        call_(parameter_);
        return false;
    }
    double secondsUntilDue() const override { return wait_.remaining(); }

private:
    Wait wait_;
    std::function<void(T)> call_;
    T parameter_;
};

}  // namespace settimeout_detail

template <typename T>
std::unique_ptr<TimedTask> SetTimeOut::CallWithDelay(float delay, std::function<void(T)> call,
                                                     T parameter) {
    return std::make_unique<settimeout_detail::DelayedCallWithParameter<T>>(delay, std::move(call),
                                                                            std::move(parameter));
}
