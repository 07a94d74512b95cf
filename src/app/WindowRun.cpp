#include "app/WindowRun.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "app/RunOptions.h"
#include "app/ScriptSource.h"
#include "backends/headless/Driver.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "board/Dice.h"
#include "engine/base/Log.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/clock/SystemDeviceClock.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "save/GameKeys.h"
#include "shell/DataDir.h"
#include "shell/GameApp.h"
#include "shell/GameDriverHost.h"
#include "shell/GameLoop.h"
#include "shell/TablesAtStart.h"
#include "shell/WindowPlacementFile.h"
#include "tools/SessionRecorder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Longest sleep while nothing happens; the network clock ticks every second anyway.
constexpr double kIdleCeiling = 1.0;
// A stall longer than this (a dragged window, a suspended laptop) is not replayed as
// game time in one frame.
constexpr double kLongestFrame = 1.0;

// Empty when both frames hold the same pixels, else how many differ and where the first is.
std::string differences(SDL_Surface* kept, SDL_Surface* whole) {
    if (kept == nullptr || whole == nullptr) {
        return "no frame has been drawn yet";
    }
    if (kept->w != whole->w || kept->h != whole->h) {
        return "the window changed size between the two frames";
    }
    long count = 0;
    int firstX = 0;
    int firstY = 0;
    for (int y = 0; y < kept->h; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(kept->pixels) +
                                                        y * kept->pitch);
        const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(whole->pixels) +
                                                        y * whole->pitch);
        for (int x = 0; x < kept->w; ++x) {
            if (a[x] != b[x]) {
                if (count++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (count == 0) {
        return "";
    }
    return std::to_string(count) +
           " pixels differ from the same frame drawn whole, the first at (" +
           std::to_string(firstX) + ", " + std::to_string(firstY) + ")";
}

std::unique_ptr<Store> openStore(const RunOptions& options) {
    return Store::open(options.store.value_or(Settings::defaultStorePath()), GameKeys::used);
}

GameApp::Options gameOptions(const RunOptions& options, SdlWindow& window,
                             std::unique_ptr<DeviceClock> clock) {
    GameApp::Options game;
    game.settings = options.settings;
    game.store = openStore(options);
    game.deviceClock = std::move(clock);
    game.audio = std::make_unique<SdlAudio>();
    game.measurer = &window.measurer();
    game.seed = options.seed;
    SdlWindow* windowRef = &window;
    game.screenSize = [windowRef] { return windowRef->screenShape(); };
    return game;
}

bool dicePressable(GameApp& app) {
    World* shown = app.screens().current();
    if (shown == nullptr || shown->name() != "game") {
        return false;
    }
    const Dice* dice = shown->root().findComponent<Dice>();
    return dice != nullptr && dice->diceButton != nullptr && dice->diceButton->interactable() &&
           dice->diceButton->object().activeInHierarchy();
}

// The second moment of a start that a player feels, for the log and the start-up
// benchmark; the window notes the first, its first frame, itself.
class StartNotes {
public:
    void afterPresent(GameApp& app) {
        if (!dice_ && dicePressable(app)) {
            dice_ = true;
            Log::debug("window: dice pressable");
        }
    }

private:
    bool dice_ = false;
};

double steadySeconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Collects input until `until` (steady seconds). Input or a resize ends the wait early,
// though never before `notBefore`, when the next frame is due. False once the window closed.
bool waitForFrame(SdlWindow& window, std::vector<InputEvent>& input, double notBefore,
                  double until) {
    while (true) {
        const double now = steadySeconds();
        const bool woken = !input.empty() || window.resizePending();
        if (now >= until || (woken && now >= notBefore)) {
            return true;
        }
        const double wait = (woken ? notBefore : until) - now;
        // SDL waits whole milliseconds; the last fraction is slept, so frames keep time.
        if (wait >= 0.001) {
            if (!window.waitEvents(input, wait)) {
                return false;
            }
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
}

int play(const RunOptions& options, SdlWindow& window, const FrameHook& beforeFrame) {
    GameApp::Options game = gameOptions(options, window, std::make_unique<SystemDeviceClock>());
    // A player's window has no use for the service's fault modes: with no time host set,
    // the clock's once-a-second request is answered without a socket or a thread.
    game.timeInProcess = true;
    GameApp app(std::move(game));
    window.renderer().setDesignSize(app.layout().screen);
    app.startWithLoadingScreen();
    GameLoop loop(app, GameLoop::Pacing{kFrameSeconds, kIdleCeiling, 0, kLongestFrame});
    StartNotes notes;
    std::vector<InputEvent> input;
    int frames = 0;
    const bool capture = options.screenshot.has_value();
    while (true) {
        input.clear();
        if (capture) {
            // Screenshots come from fixed steps, so the same frame count shows the same scene.
            if (!window.waitEvents(input, 0)) {
                break;
            }
        } else {
            const double idleFor = loop.rest();
            const double due = loop.due(steadySeconds());
            if (!waitForFrame(window, input, due, std::max(due, steadySeconds() + idleFor))) {
                break;
            }
        }
        if (beforeFrame) {
            beforeFrame(app);
        }
        frames += 1;
        const bool finalFrame = capture && frames >= options.screenshotFrames;
        const bool resized = window.consumeResized();
        if (resized && app.followScreenShape()) {
            window.renderer().setDesignSize(app.layout().screen);
        }
        const bool redrawAll = resized || finalFrame;
        const bool drew = capture
                              ? loop.fixed(kFrameSeconds, input, &window.renderer(), redrawAll)
                              : loop.paced(steadySeconds(), input, &window.renderer(), redrawAll);
        if (drew) {
            if (finalFrame) {
                const bool saved = window.saveScreenshot(*options.screenshot);
                if (!saved) {
                    std::cerr << "herodice: could not save " << options.screenshot->string()
                              << '\n';
                }
                return saved ? 0 : 1;
            }
            window.present();
            notes.afterPresent(app);
        }
    }
    return 0;
}

int runScript(const RunOptions& options, SdlWindow& window) {
    ScriptSource script(options.script);
    if (!script.ok()) {
        return 2;
    }
    auto clock = ManualDeviceClock::startingAt(SystemDeviceClock());
    ManualDeviceClock& clockRef = *clock;
    GameApp::Options game = gameOptions(options, window, std::move(clock));
    if (!options.store) {
        game.store = Store::inMemory();
    }
    game.seed = options.seed.value_or(0);
    GameApp app(std::move(game));
    window.renderer().setDesignSize(app.layout().screen);
    SdlWindow* windowRef = &window;
    const GameDriverHost* shownHost = nullptr;
    GameDriverHost host(
        app, clockRef, window.renderer(),
        [windowRef](const std::filesystem::path& file) {
            // The frame as the player sees it: kept, with only what changed drawn again.
            if (!windowRef->saveScreenshot(file)) {
                return std::string("could not save ") + file.string();
            }
            windowRef->present();
            return std::string();
        },
        [windowRef, &shownHost] {
            // Show what changed, as a played window does, and keep the window answering
            // its system while the script runs.
            if (shownHost != nullptr && shownHost->lastFrameDrew()) {
                windowRef->present();
            }
            std::vector<InputEvent> ignored;
            windowRef->waitEvents(ignored, 0);
        });
    shownHost = &host;
    host.setFrameCheck([windowRef, &app] {
        const SurfaceHandle kept = windowRef->renderer().readFrame();
        app.redrawAll(windowRef->renderer());
        const SurfaceHandle whole = windowRef->renderer().readFrame();
        return differences(kept.get(), whole.get());
    });
    Driver driver(host);
    const int status = driver.run(script.stream(), std::cout, std::cerr);
    app.shutdown();
    return status;
}

// The save as it was when the recording began, beside the recording, so the replay
// starts from the same place. Empty when the session starts a new game.
std::optional<std::filesystem::path> copySaveFor(const RunOptions& options) {
    const std::filesystem::path save = options.store.value_or(Settings::defaultStorePath());
    if (!std::filesystem::exists(save)) {
        return std::nullopt;
    }
    const std::filesystem::path copy = options.record->string() + ".save.db";
    std::filesystem::copy_file(save, copy, std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path wal = save.string() + "-wal";
    const std::filesystem::path walCopy = copy.string() + "-wal";
    std::filesystem::remove(walCopy);
    if (std::filesystem::exists(wal)) {
        std::filesystem::copy_file(wal, walCopy);
    }
    return copy;
}

// Plays in the window as the driver would replay it: a clock set by hand and moved by
// fixed 1/60 s frames, paced to real time, with every key and button press written down.
int recordSession(const RunOptions& options, SdlWindow& window) {
    std::ofstream file(*options.record, std::ios::trunc);
    if (!file) {
        std::cerr << "herodice: cannot write the recording " << options.record->string() << '\n';
        return 2;
    }
    const std::optional<std::filesystem::path> savedCopy = copySaveFor(options);
    auto clock = ManualDeviceClock::startingAt(SystemDeviceClock());
    const DateTime now = clock->now();
    const DateTime whole(now.year(), now.month(), now.day(), now.hour(), now.minute(), now.second(),
                         0, DateTimeKind::Local);
    const std::int64_t offset = clock->utcOffsetSeconds(whole);
    clock->set(whole, offset);
    ManualDeviceClock& clockRef = *clock;
    const std::uint64_t seed = options.seed.value_or(std::random_device{}());
    GameApp::Options game = gameOptions(options, window, std::move(clock));
    game.seed = seed;
    GameApp app(std::move(game));
    window.renderer().setDesignSize(app.layout().screen);
    GameDriverHost host(app, clockRef, window.renderer(), nullptr);

    SessionRecorder recorder(file);
    recorder.begin(seed, whole, offset);
    if (savedCopy) {
        file << "# recorded on the save copied to " << savedCopy->filename().string()
             << ": replay with --store on a copy of it\n";
    }
    host.start();

    World* listened = nullptr;
    bool keyBeingPressed = false;
    std::vector<InputEvent> input;
    Clock::time_point next = Clock::now();
    while (true) {
        // A new game builds a new screen: listen to whichever is shown.
        if (World* shown = app.screens().current(); shown != listened && shown != nullptr) {
            listened = shown;
            shown->onButtonPressed.add([&recorder, &keyBeingPressed](Object& button) {
                // What a key presses replays from the key itself.
                if (!keyBeingPressed) {
                    recorder.click(button.name());
                }
            });
        }
        input.clear();
        const double wait =
            std::max(0.0, std::chrono::duration<double>(next - Clock::now()).count());
        if (!window.waitEvents(input, wait)) {
            break;
        }
        // Inputs land between frames, exactly where the driver's commands do.
        for (const InputEvent& event : input) {
            if (event.kind == InputEvent::Kind::KeyDown) {
                recorder.key(event.key);
                keyBeingPressed = true;
                host.pressKey(event.key);
                keyBeingPressed = false;
            } else if (World* shown = app.screens().current()) {
                shown->dispatchInput(event);
            }
        }
        if (Clock::now() < next) {
            continue;
        }
        next += std::chrono::microseconds(16667);
        host.runFrame(Driver::kFrameSeconds);
        recorder.frame();
        if (host.lastFrameDrew()) {
            window.present();
        }
    }
    recorder.end();
    app.shutdown();
    return 0;
}

}  // namespace

int runWindow(const RunOptions& options, const TableLoader& loadTables,
              const FrameHook& beforeFrame) {
    SdlWindow::Options windowOptions;
    windowOptions.title = "勇者骰子";
    windowOptions.width = options.settings.windowWidth;
    windowOptions.height = options.settings.windowHeight;
    windowOptions.fonts = {options.settings.cjkFont, options.settings.symbolFont,
                           options.settings.emojiFont};
    Log::debug("text font: " + (options.settings.cjkFont.empty() ? std::string("through fontconfig")
                                                                 : options.settings.cjkFont));
    windowOptions.picturesDir = options.settings.picturesDir;
    windowOptions.iconsDir = options.settings.iconsDir;
    windowOptions.applicationId = "io.herodice.HeroDice";
    windowOptions.iconFile = DataDir::find() / "pictures" / "herodice_icon.png";
    // Only a player's window comes back where it was: a screenshot, a script or a
    // recording starts at the settings' size, the same on every machine.
    const bool playing =
        options.script.empty() && !options.record && !options.screenshot && !options.size;
    std::optional<WindowPlacementFile> placementFile;
    if (playing) {
        try {
            placementFile.emplace(WindowPlacementFile::defaultFile());
            windowOptions.placement = placementFile->load();
        } catch (const UserFolderError& error) {
            Log::write(std::string("window: its place is not kept: ") + error.what());
        }
    }
    // Before the save is held: a game no one can see must not keep the next start out.
    std::unique_ptr<SdlWindow> opened;
    try {
        opened = std::make_unique<SdlWindow>(windowOptions);
    } catch (const SdlWindow::NoVideo& error) {
        // In the log file too: a player started from a menu never sees the terminal.
        Log::write(std::string("window: ") + error.what());
        return 2;
    }
    SdlWindow& window = *opened;
    if (!loadTables()) {
        return TablesAtStart::kExitStatus;
    }
    if (options.record) {
        return recordSession(options, window);
    }
    if (!options.script.empty()) {
        return runScript(options, window);
    }
    const int status = play(options, window, beforeFrame);
    if (placementFile) {
        placementFile->save(window.placement());
    }
    return status;
}
