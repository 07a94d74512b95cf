// The game in a browser tab. The page (web/index.html) takes the tab's hold on the save
// before this starts; here the save's folder is loaded from IndexedDB, the tables are read
// from the preloaded data, and the browser is handed the frame loop.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "backends/browser/BrowserStorage.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "browser/BrowserGame.h"
#include "browser/BrowserReplay.h"
#include "browser/BrowserSaveExchange.h"
#include "engine/base/Log.h"
#include "engine/clock/SystemDeviceClock.h"
#include "engine/store/ImportedSave.h"
#include "engine/store/Store.h"
#include "save/GameKeys.h"
#include "shell/GameApp.h"
#include "shell/GameIcons.h"
#include "shell/NewerSaveNotice.h"
#include "shell/TablesAtStart.h"

namespace {

// Where the build's --preload-file puts the game's files, and where IndexedDB is mounted.
constexpr const char* kDataDir = "/herodice";
constexpr const char* kSaveDir = "/save";

// The page asks for a canvas that keeps its pixels between frames (web/herodice-page.js);
// a browser may refuse.
// clang-format off
EM_JS(int, canvas_keeps_frame, (), {
    return typeof GLctx !== 'undefined' && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
});
// clang-format on

std::unique_ptr<BrowserGame>& theGame() {
    static std::unique_ptr<BrowserGame> game;
    return game;
}

// Shown by the page over the canvas: the game cannot start.
void showProblem(const std::string& text) {
    EM_ASM({ Module.herodiceProblem(UTF8ToString($0)); }, text.c_str());
}

Settings browserSettings() {
    Settings settings;
    const std::filesystem::path data = kDataDir;
    settings.picturesDir = data / "pictures";
    settings.iconsDir = data / "icons";
    settings.cjkFont = (data / "fonts" / "herodice-sc.otf").string();
    settings.adAppId = "herodice-web";
    return settings;
}

void step(void*) {
    if (theGame()) {
        theGame()->step();
    }
}

std::optional<std::uint64_t>& pageSeed() {
    static std::optional<std::uint64_t> seed;
    return seed;
}

bool loadTables() {
    std::ostringstream problem;
    if (!TablesAtStart::load(std::filesystem::path(kDataDir) / "data",
                             std::filesystem::path(kDataDir) / "icons", problem, showProblem)) {
        Log::write(problem.str());
        return false;
    }
    return true;
}

// What the start has made so far: it runs as three tasks of the page (the tables, the
// window, the game), each given back to the browser before the next, so no one of them
// holds the page long enough for a tap or a paint to wait on it (70 ms in one piece).
struct Starting {
    bool kept = true;
    Settings settings;
    std::unique_ptr<SdlWindow> window;
};

Starting& starting() {
    static Starting state;
    return state;
}

void startTheGame(void*) {
    Starting& state = starting();
    GameApp::Options game;
    game.settings = state.settings;
    const std::filesystem::path save = std::filesystem::path(kSaveDir) / "save.db";
    bool imported = false;
    try {
        imported = state.kept && ImportedSave::takeStaged(save);
    } catch (const std::filesystem::filesystem_error& error) {
        Log::write(std::string("import: the staged save could not be taken: ") + error.what());
    }
    try {
        game.store = Store::open(save, GameKeys::used);
    } catch (const NewerSaveError& error) {
        Log::write(std::string("store: ") + error.what());
        showProblem(NewerSaveNotice::text(error.key()));
        return;
    } catch (const StoreError& error) {
        Log::write(std::string("store: ") + error.what());
        // Worded as the desktop's start says it, before its tables are read.
        showProblem("存档无法打开，无法开始。\n" + std::string(error.what()));
        return;
    }
    game.deviceClock = std::make_unique<SystemDeviceClock>();
    game.audio = std::make_unique<SdlAudio>();
    game.measurer = &state.window->measurer();
    SdlWindow* windowRef = state.window.get();
    game.screenSize = [windowRef] { return windowRef->screenShape(); };
    game.seed = pageSeed();
    auto app = std::make_unique<GameApp>(std::move(game));
    state.window->renderer().setDesignSize(app->layout().screen);
    auto exchange = std::make_unique<BrowserSaveExchange>(app->store(), app->deviceClock(), save);
    if (imported) {
        exchange->importTaken();
    }
    app->services().saveExchange = exchange.get();
    app->startWithLoadingScreen();
    theGame() =
        std::make_unique<BrowserGame>(std::move(state.window), std::move(exchange), std::move(app));
    if (!state.kept) {
        EM_ASM({ Module.herodiceNotice('not-kept'); });
    }
    EM_ASM({ Module.herodiceStarted(); });
    // The browser's own frame rate, never a loop of ours: the tab must stay responsive.
    emscripten_set_main_loop_arg(step, nullptr, 0, 0);
}

void openTheWindow(void*) {
    Starting& state = starting();
    state.settings = browserSettings();
    SdlWindow::Options windowOptions;
    // Not from the text table: the window opens before the tables are read.
    windowOptions.title = "勇者骰子";
    windowOptions.width = state.settings.windowWidth;
    windowOptions.height = state.settings.windowHeight;
    windowOptions.fonts = {state.settings.cjkFont, state.settings.symbolFont,
                           state.settings.emojiFont};
    windowOptions.picturesDir = state.settings.picturesDir;
    windowOptions.icons = GameIcons::load(state.settings.iconsDir);
    // The board is landscape: on a phone held upright it turns to fill the screen.
    windowOptions.turnWhenUpright = true;
    windowOptions.outputKeepsFrame = [] { return canvas_keeps_frame() != 0; };
    state.window = std::make_unique<SdlWindow>(windowOptions);
    emscripten_async_call(startTheGame, nullptr, 0);
}

void start(bool kept) {
    if (!loadTables()) {
        return;
    }
    starting().kept = kept;
    emscripten_async_call(openTheWindow, nullptr, 0);
}

}  // namespace

// The step a timer runs while the page's frames are paused.
extern "C" EMSCRIPTEN_KEEPALIVE void herodice_step() {
    step(nullptr);
}

extern "C" EMSCRIPTEN_KEEPALIVE void herodice_page_hidden() {
    if (theGame()) {
        theGame()->pageHidden();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE int herodice_saving() {
    return BrowserStorage::persisting() ? 1 : 0;
}

// The page wrote the file the player picked for import at `file`.
extern "C" EMSCRIPTEN_KEEPALIVE void herodice_import_picked(const char* file, const char* name) {
    if (theGame()) {
        theGame()->exchange().filePicked(file, name);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void herodice_restart_refused() {
    if (theGame()) {
        theGame()->exchange().restartRefused();
    }
}

// For the page's tests: where the named object of the shown game is, and what it says.
extern "C" EMSCRIPTEN_KEEPALIVE const char* herodice_find(const char* name) {
    static std::string answer;
    answer = theGame() ? theGame()->describe(name) : "{\"found\":false}";
    return answer.c_str();
}

// A press from the page's copy of the game for screen readers.
extern "C" EMSCRIPTEN_KEEPALIVE int herodice_press(const char* name) {
    return theGame() && theGame()->press(name) ? 1 : 0;
}

// For the page's tests: plays a driver script on a store of its own at `store`, returning
// the driver's exit status and what it printed, as "STATUS\nOUTPUT".
extern "C" EMSCRIPTEN_KEEPALIVE const char* herodice_replay(const char* script, const char* store) {
    static std::string answer;
    std::string output;
    const int status = replayScript(script, store, output);
    answer = std::to_string(status) + "\n" + output;
    return answer.c_str();
}

// The page passes "--seed N" when its address asks for one, and "--replay" for a page
// that only replays scripts (tests): no game of its own, as a headless run on the desktop.
int main(int argc, char** argv) {
    for (int arg = 1; arg < argc; ++arg) {
        const std::string_view flag = argv[arg];
        if (flag == "--seed" && arg + 1 < argc) {
            pageSeed() = std::strtoull(argv[++arg], nullptr, 10);
        } else if (flag == "--replay") {
            if (loadTables()) {
                EM_ASM({ Module.herodiceStarted(); });
            }
            return 0;
        }
    }
    // Returning leaves the runtime running: the storage calls back, then the browser runs
    // the frames.
    BrowserStorage::mount(kSaveDir, start);
    return 0;
}
