#include "time/RefusedReplyLog.h"

#include "engine/base/Log.h"

void RefusedReplyLog::refused(std::string_view reason, std::string_view problem,
                              const DateTime& now) {
    ++refusedInRun_;
    if (refusedInRun_ == 1 || reason != reason_) {
        writeRepeats();
        reason_ = reason;
        lastProblem_ = problem;
        write(problem);
        lastLineAt_ = now;
        return;
    }
    lastProblem_ = problem;
    ++unwritten_;
    // A clock set back counts as a minute gone, so the count is never held back for long.
    const TimeSpan sinceLine = now - lastLineAt_;
    if (sinceLine >= TimeSpan::fromSeconds(kSecondsBetweenLines) || sinceLine < TimeSpan()) {
        writeRepeats();
        lastLineAt_ = now;
    }
}

void RefusedReplyLog::answered() {
    if (refusedInRun_ == 0) {
        return;
    }
    writeRepeats();
    // A single refusal has said all there is in its own line.
    if (refusedInRun_ > 1) {
        write("the time service answers again after " + std::to_string(refusedInRun_) +
              " refused replies");
    }
    refusedInRun_ = 0;
    reason_.clear();
}

void RefusedReplyLog::write(std::string_view text) const {
    Log::write(source_ + ": " + std::string(text));
}

void RefusedReplyLog::writeRepeats() {
    if (unwritten_ == 0) {
        return;
    }
    write(lastProblem_ + ", repeated " +
          (unwritten_ == 1 ? std::string("once") : std::to_string(unwritten_) + " times"));
    unwritten_ = 0;
}
