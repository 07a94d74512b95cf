#pragma once

#include <cstdint>
#include <span>

#include "engine/base/Geometry.h"
#include "engine/scene/Input.h"

class HttpGetter;
class Renderer;
class Screens;
class Store;
class World;

// One frame of the game, in the one order every backend runs it.
class Frame {
public:
    Frame(Screens& screens, Store& store, HttpGetter* http);

    // Runs one frame of realSeconds. Draws only when something visible changed (or
    // forceDraw, after a window resize); returns whether it drew.
    bool run(double realSeconds, std::span<const InputEvent> input, Renderer* renderer,
             bool forceDraw = false);

    // Draws the shown screen again from nothing, running no update: what the frame kept
    // and what it redrew must look the same.
    void redrawAll(Renderer& renderer);

    // Seconds the loop may sleep before the next frame is needed, at most `ceiling`: none
    // while something is changing (the last frame drew, unless all it drew followed an
    // answer), a reply is ready or a screen is being built; briefly while a reply that
    // wakes nobody is awaited. With `gather`, the wait runs on to the last task due within
    // that many seconds of the soonest, so tasks due close together act in one frame.
    double idleTimeout(double ceiling, double gather = 0) const;
    // Whether a reply answered inside the process waits and nothing is going on: the next
    // frame may run at once instead of at the frame rate, since the last one drew nothing
    // that the next could follow too closely. The clock's tick and its answer then take
    // one wake of the loop, not two.
    bool replyReady() const;

    // A frame commits what it changed as its last step. A host that plays many frames for
    // each thing it reports (the bot: a press is some seventy of them) may instead commit
    // itself, before it reports: each commit is still the whole of a frame's end.
    void setCommitEachFrame(bool commitEachFrame) { commitEachFrame_ = commitEachFrame; }
    // What the frames since the last commit changed, in one transaction.
    void commit();

    static constexpr Color kClearColor{18, 22, 34, 255};
    // Quiet changes (a town's growth) reach the disk at least this often: a crash loses
    // at most these seconds of them.
    static constexpr double kQuietChangesSeconds = 5;

private:
    Screens& screens_;
    Store& store_;
    HttpGetter* http_;
    static std::uint64_t changesOf(const World* world);

    bool lastFrameDrew_ = false;
    // The last frame drew something that may change again in the next one.
    bool goingOn_ = false;
    double secondsSinceCommitAll_ = 0;
    bool quietChangesDue_ = false;
    bool commitEachFrame_ = true;
};
