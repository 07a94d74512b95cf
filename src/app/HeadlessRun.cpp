/*
 * Plays a driver script against the game with no window, no sound and estimated text sizes. The
 * script and the store are opened first, and either one failing ends the run with 2. The app then
 * takes over the store, clock and audio, while the host keeps references to the app, its clock and
 * the renderer for the driver to work through.
 */
#include "app/HeadlessRun.h"

#include <iostream>

#include "app/RunOptions.h"
#include "app/ScriptSource.h"
#include "backends/headless/Driver.h"
#include "backends/headless/NullRenderer.h"
#include "engine/audio/SilentAudio.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/clock/SystemDeviceClock.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "save/GameKeys.h"
#include "shell/GameApp.h"
#include "shell/GameDriverHost.h"

int runHeadless(const RunOptions& options) {
    // Checked before the store is opened, so an unreadable script leaves the save untouched.
    ScriptSource script(options.script);
    if (!script.ok()) {
        return 2;
    }

    // The app is handed only a pointer to this, so it is declared before the app and outlives it.
    EstimateTextMeasurer measurer;
    GameApp::Options game;
    game.settings = options.settings;
    try {
        game.store =
            options.store ? Store::open(*options.store, GameKeys::used) : Store::inMemory();
    } catch (const StoreError& error) {
        std::cerr << "herodice: " << error.what() << '\n';
        return 2;
    }
    // Headless runs start from the real time of day, on a clock that then moves only with
    // the frames, so a script sees the same times however fast the machine is.
    auto clock = ManualDeviceClock::startingAt(SystemDeviceClock());
    // Taken before the move below empties clock; the host needs the same clock that the app owns.
    ManualDeviceClock& clockRef = *clock;
    game.deviceClock = std::move(clock);
    game.audio = std::make_unique<SilentAudio>();
    game.measurer = &measurer;
    game.seed = options.seed.value_or(0);
    const Vec2 screen = options.size ? Vec2{static_cast<float>(options.size->width),
                                            static_cast<float>(options.size->height)}
                                     : Vec2{960, 640};
    game.screenSize = [screen] { return screen; };

    GameApp app(std::move(game));
    NullRenderer renderer;
    GameDriverHost host(app, clockRef, renderer, [](const std::filesystem::path& file) {
        std::cerr << "herodice: screenshot " << file.string() << " skipped: window runs only\n";
        return std::string();
    });
    Driver driver(host);
    const int status = driver.run(script.stream(), std::cout, std::cerr);
    // Comes after the script has ended, and the driver's status is kept across it.
    app.shutdown();
    return status;
}
