#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Hook.h"
#include "engine/scene/Component.h"
#include "engine/scene/TimedTask.h"

class Label;

// Timed tasks that call back after a delay, for ever, or a number of times; and, as a
// component, a countdown that raises hooks while it runs and switches itself off when
// its time is up.
class Countdown : public Component {
public:
    static std::unique_ptr<TimedTask> callAfter(float delay, std::function<void()> call);
    template <typename T>
    static std::unique_ptr<TimedTask> callAfter(float delay, std::function<void(T)> call,
                                                T parameter);
    static std::unique_ptr<TimedTask> callEvery(float delay, std::function<void()> call);
    static std::unique_ptr<TimedTask> callRepeatedly(float delay, int times,
                                                     std::function<void(int)> call,
                                                     std::function<void()> callback);

    float timeBeforeDisable() const { return timeBeforeDisable_; }
    // On a running countdown this starts it over with the new length.
    void setTimeBeforeDisable(float seconds);

    // Writes the whole seconds left into the label, unless it reads "End".
    void setText(Label& label);

    float secondsLeft = 0;
    Label* text = nullptr;

    Hook<> onTimeout;
    Hook<> onUpdate;
    Hook<> onEnabled;
    Hook<> onDisabled;
    Hook<> onAwake;

protected:
    void awake() override { onAwake.raise(); }
    void start() override { onEnabled.raise(); }
    void onEnable() override;
    void onDisable() override { onDisabled.raise(); }
    void update() override;

private:
    float timeBeforeDisable_ = 1.0f;
};

namespace countdown_detail {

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

}  // namespace countdown_detail

template <typename T>
std::unique_ptr<TimedTask> Countdown::callAfter(float delay, std::function<void(T)> call,
                                                T parameter) {
    return std::make_unique<countdown_detail::DelayedCallWithParameter<T>>(delay, std::move(call),
                                                                           std::move(parameter));
}
