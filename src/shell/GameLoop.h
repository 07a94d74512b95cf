#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/scene/Input.h"
#include "shell/FramePacer.h"

class GameApp;
class Renderer;

// The one frame loop of every run: the window, the browser, the driver, the recorder and
// the bot all run their frames through it. It decides when the next frame is due and how
// long a game at rest may sleep, and it is the one place that decides when the save is
// written: committed at the end of every frame that changed it, folded into its file at
// rest or when its log grows, and copied (where a backend keeps a copy elsewhere, as the
// browser does in IndexedDB) after every frame that wrote it. A backend only waits,
// gathers input and presents.
class GameLoop {
public:
    struct Pacing {
        double frameSeconds = 1.0 / 60.0;
        // The longest rest: the network clock ticks every second anyway.
        double idleCeiling = 1.0;
        // Tasks due within this of each other are woken for once, a little late.
        double gather = 0;
        // A frame after a stall (a tab in the background) covers no more than this.
        double longestFrame = 1.0;
    };

    GameLoop(GameApp& app, Pacing pacing);

    // Called after every frame that wrote the save to its file, and at shutdown.
    void copySaveWith(std::function<void()> copy) { copySave_ = std::move(copy); }

    // When the next paced frame is due, in steady seconds: at once when a reply waits for
    // a frame to show it.
    double due(double now) const;
    double nextDue() const { return pacer_.nextDue(); }
    // How long the game may rest after the last frame with nothing due; a rest long enough
    // to notice folds the save's log into its file first.
    double rest();
    // A frame starting at `now` on the paced schedule; true when it drew.
    bool paced(double now, std::span<const InputEvent> input, Renderer* renderer, bool redrawAll);
    // A frame of exactly `seconds` (scripts, screenshots, the recorder, the bot), which
    // never waits for input and so is at rest after it; true when it drew.
    bool fixed(double seconds, std::span<const InputEvent> input, Renderer* renderer,
               bool redrawAll = false);
    // The run ends: everything changed reaches the file and its copy.
    void shutdown();

private:
    bool run(double seconds, std::span<const InputEvent> input, Renderer* renderer, bool redrawAll);
    void copyIfWritten();

    GameApp& app_;
    Pacing pacing_;
    FramePacer pacer_;
    std::function<void()> copySave_;
    std::uint64_t writesCopied_ = 0;
};
