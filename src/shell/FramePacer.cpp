#include "shell/FramePacer.h"

double FramePacer::frameStarted(double now) {
    if (!started_) {
        started_ = true;
        slot_ = now;
        return period_;
    }
    const double due = slot_ + period_;
    // Early (input, or a reply taken at once) or a period behind: the real gap, and a new
    // schedule from here. An early frame handed a whole period would run the game's time
    // ahead of the clock, and a sleep to the next task would wake a little short of it.
    if (now < due || now - due >= period_) {
        const double gap = now - slot_;
        slot_ = now;
        return gap;
    }
    slot_ = due;
    return period_;
}
