#include "shell/FramePacer.h"

double FramePacer::frameStarted(double now) {
    if (!started_) {
        started_ = true;
        slot_ = now;
        return period_;
    }
    const double due = slot_ + period_;
    if (now - due >= period_) {
        const double gap = now - slot_;
        slot_ = now;
        return gap;
    }
    slot_ = due;
    return period_;
}
