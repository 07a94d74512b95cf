#include "shell/GameLoop.h"

#include <algorithm>

#include "engine/store/Store.h"
#include "shell/GameApp.h"

GameLoop::GameLoop(GameApp& app, Pacing pacing)
    : app_(app), pacing_(pacing), pacer_(pacing.frameSeconds) {
    writesCopied_ = app_.store().fileWrites();
}

double GameLoop::due(double now) const {
    return app_.replyReady() ? now : pacer_.nextDue();
}

double GameLoop::rest() {
    const double idleFor = app_.idleTimeout(pacing_.idleCeiling, pacing_.gather);
    if (idleFor > pacing_.frameSeconds) {
        app_.idle();
        copyIfWritten();
    }
    return idleFor;
}

bool GameLoop::paced(double now, std::span<const InputEvent> input, Renderer* renderer,
                     bool redrawAll) {
    const double seconds = std::min(pacer_.frameStarted(now), pacing_.longestFrame);
    return run(seconds, input, renderer, redrawAll);
}

bool GameLoop::fixed(double seconds, std::span<const InputEvent> input, Renderer* renderer,
                     bool redrawAll) {
    const bool drew = run(seconds, input, renderer, redrawAll);
    app_.idle();
    copyIfWritten();
    return drew;
}

void GameLoop::shutdown() {
    app_.shutdown();
    if (copySave_) {
        writesCopied_ = app_.store().fileWrites();
        copySave_();
    }
}

bool GameLoop::run(double seconds, std::span<const InputEvent> input, Renderer* renderer,
                   bool redrawAll) {
    // The frame commits what it changed as its last step.
    const bool drew = app_.frame(seconds, input, renderer, redrawAll);
    // A game that never rests (a busy screen, a bot) still folds its log before it grows
    // large; the fold costs a frame a few milliseconds, rarely. A megabyte, not more: a
    // commit appends its pages to the log's index, where every earlier copy of the same
    // page is one more probe, and a save rewrites the same few pages. With a 4 MB log the
    // probes took 12 % of a bot's instructions (1.25 of 10.7 billion over 5,000 presses);
    // with 1 MB 3 %, for four times the folds (two fdatasync calls each, about 0.5 ms).
    constexpr std::uint64_t kMostLogBytes = 1 << 20;
    if (app_.store().logBytes() > kMostLogBytes) {
        app_.checkpoint();
    }
    copyIfWritten();
    return drew;
}

void GameLoop::copyIfWritten() {
    const std::uint64_t writes = app_.store().fileWrites();
    if (writes != writesCopied_ && copySave_) {
        copySave_();
    }
    writesCopied_ = writes;
}
