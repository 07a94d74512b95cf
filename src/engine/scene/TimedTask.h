#pragma once

// A task that runs on a host object, one step per frame, until it ends. The host
// drops its tasks for good when it is hidden or destroyed.
class TimedTask {
public:
    virtual ~TimedTask() = default;

    // Advances the task by one frame of dt seconds of game time. Returns false once the
    // task has ended; it is then dropped.
    virtual bool advance(double dt) = 0;

    // Seconds of game time until the task next does something; 0 when it acts on the
    // very next frame. Lets an idle window sleep until then.
    virtual double secondsUntilDue() const = 0;
};

// One wait of a timed task: it ends on the first frame at which at least `delay`
// seconds have passed since it began, never in the frame in which it began (a task
// first advances on the frame after the one that started it).
class Wait {
public:
    explicit Wait(double delay) : delay_(delay) {}

    // Frame durations are sums of float-rounded steps: without the slack, sixty frames
    // of 1/60 s could fall a hair short of a one-second wait and end a frame late.
    static constexpr double kSlack = 1e-6;

    bool advance(double dt) {
        elapsed_ += dt;
        return elapsed_ + kSlack >= delay_;
    }
    void restart(double delay) {
        delay_ = delay;
        elapsed_ = 0;
    }
    double remaining() const { return delay_ - elapsed_ > 0 ? delay_ - elapsed_ : 0; }

private:
    double delay_;
    double elapsed_ = 0;
};
