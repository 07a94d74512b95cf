#pragma once

// Frames while something moves, on an exact schedule of one every `period` seconds:
// each slot is the last one plus a period, so waits rounded to whole milliseconds do
// not add up (17 ms waits make 58.8 frames a second, not 60). A loop that fell more
// than a period behind, slept while nothing moved or ran a frame early starts a new
// schedule.
class FramePacer {
public:
    explicit FramePacer(double period) : period_(period) {}

    // When the next frame is due, in the caller's clock (seconds).
    double nextDue() const { return started_ ? slot_ + period_ : 0; }
    // A frame starts at `now`; returns the seconds it covers: one period on schedule, the
    // real gap when it starts early, after a stall or after a sleep.
    double frameStarted(double now);

private:
    double period_;
    double slot_ = 0;
    bool started_ = false;
};
