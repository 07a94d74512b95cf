// The comparison for bench/idle_cpu.sh: the same game in the same window, but drawn and
// presented every frame at 60 frames a second, as a loop without on-demand drawing would.
#include <chrono>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "platform/Store.h"
#include "platform/SystemDeviceClock.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

int main(int argc, char** argv) {
    const std::string store = argc > 2 ? argv[2] : "spin.db";
    SdlWindow::Options windowOptions;
    windowOptions.title = "spin";
    SdlWindow window(windowOptions);
    GameApp::Options options;
    options.store = Store::open(store);
    options.deviceClock = std::make_unique<SystemDeviceClock>();
    options.audio = std::make_unique<SdlAudio>();
    options.measurer = &window.measurer();
    options.screenSize = [] { return Vec2{960, 640}; };
    GameApp app(std::move(options));
    app.startWithLoadingScreen();
    std::vector<InputEvent> input;
    auto next = std::chrono::steady_clock::now();
    while (true) {
        input.clear();
        if (!window.waitEvents(input, 0)) {
            return 0;
        }
        app.frame(1.0 / 60, input, &window.renderer(), true);
        window.present();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
}
