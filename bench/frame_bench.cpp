// Cost of game-screen frames in the headless build: an idle frame (nothing changes, so
// nothing is drawn or written) and a frame that changes a few keys and redraws.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "backends/headless/NullRenderer.h"
#include "engine/audio/SilentAudio.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "hero/HeroRecord.h"
#include "shell/GameApp.h"
#include "shell/TablesAtStart.h"

namespace {

// Each benchmark function builds its own, so the set-up and the settling frames stay outside the
// timed loop.
struct GameOnScreen {
    EstimateTextMeasurer measurer;
    NullRenderer renderer;
    // Declared last and so destroyed first: the app is given a pointer to measurer, which has to
    // outlive it.
    std::unique_ptr<GameApp> app;

    GameOnScreen() {
        // A static local, so the tables load once per process however many times the benchmarks
        // build a game.
        static const bool tablesLoaded =
            TablesAtStart::load(TablesAtStart::dataDir(), TablesAtStart::iconsDir(), std::cerr);
        if (!tablesLoaded) {
            std::exit(TablesAtStart::kExitStatus);
        }
        GameApp::Options options;
        options.store = Store::inMemory();
        options.deviceClock = std::make_unique<ManualDeviceClock>();
        options.audio = std::make_unique<SilentAudio>();
        options.measurer = &measurer;
        options.seed = 1;
        options.screenSize = [] { return Vec2{960, 640}; };
        app = std::make_unique<GameApp>(std::move(options));
        app->screens().show("game");
        // Let start-up settle: the first frames load the record and draw everything.
        for (int i = 0; i < 120; ++i) {
            app->frame(1.0 / 60, {}, &renderer);
        }
    }
    // Searches the tree on each call and dereferences the result unchecked, so the current screen
    // must hold a HeroRecord.
    HeroRecord& record() const {
        return *app->screens().current()->root().findComponent<HeroRecord>();
    }
};

void IdleGameFrame(benchmark::State& state) {
    GameOnScreen game;
    // Read after the constructor's 120 frames, so those are left out of the count.
    const std::size_t drawnBefore = game.renderer.frames();
    for (auto _ : state) {
        game.app->frame(1.0 / 60, {}, &game.renderer);
    }
    // Draws per iteration: 5 draws in 1000 iterations give 0.005, and 0 means every frame was
    // idle.
    state.counters["frames_drawn"] = static_cast<double>(game.renderer.frames() - drawnBefore) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(IdleGameFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void FrameChangingThreeKeys(benchmark::State& state) {
    GameOnScreen game;
    int money = 0;
    for (auto _ : state) {
        // The increment gives all three keys a value different from the previous iteration's; the
        // three record() lookups are timed too.
        game.record().setMoney(++money);
        game.record().setDiamonds(money);
        game.record().setFame(money);
        game.app->frame(1.0 / 60, {}, &game.renderer);
    }
}
BENCHMARK(FrameChangingThreeKeys);

}  // namespace
