/*
 * Runs a driver script to its end inside one call, against a GameApp built with silent audio and a
 * renderer that draws nothing. The driver's output and errors share one stream, which reaches the
 * caller only after the game has shut down. A store that cannot be opened ends the call early,
 * with status 2 and the reason as the output.
 */
#include "browser/BrowserReplay.h"

#include <sstream>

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

int replayScript(const std::string& script, const std::filesystem::path& store,
                 std::string& output) {
    std::ostringstream out;
    EstimateTextMeasurer measurer;
    GameApp::Options game;
    try {
        game.store = Store::open(store, GameKeys::used);
    } catch (const StoreError& error) {
        output = std::string("herodice: ") + error.what() + '\n';
        return 2;
    }
    auto clock = ManualDeviceClock::startingAt(SystemDeviceClock());
    // Taken before the move below: the game then owns the clock, but the host still has to reach
    // it.
    ManualDeviceClock& clockRef = *clock;
    game.deviceClock = std::move(clock);
    game.audio = std::make_unique<SilentAudio>();
    game.measurer = &measurer;
    game.seed = 0;
    game.screenSize = [] { return Vec2{960, 640}; };
    // The browser cannot wait for a reply inside a frame, as a script needs.
    game.timeInProcess = true;
    int status = 0;
    {
        // Declared before the host and driver that refer to it, so it is destroyed after them; the
        // measurer, whose address it was given, lives outside the block and outlasts it.
        GameApp app(std::move(game));
        NullRenderer renderer;
        GameDriverHost host(app, clockRef, renderer, [&out](const std::filesystem::path& file) {
            out << "herodice: screenshot " << file.string() << " skipped: window runs only\n";
            return std::string();
        });
        Driver driver(host);
        std::istringstream in(script);
        status = driver.run(in, out, out);
        app.shutdown();
    }
    output = out.str();
    return status;
}
