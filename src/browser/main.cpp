// The game in a browser tab. The page (web/index.html) takes the tab's hold on the save
// before this starts; here the save's folder is loaded from IndexedDB, the tables are read
// from the preloaded data, and the browser is handed the frame loop.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "backends/browser/BrowserStorage.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "browser/BrowserGame.h"
#include "browser/BrowserReplay.h"
#include "browser/BrowserSaveExchange.h"
#include "browser/FirstGestureAudio.h"
#include "browser/PageSafeArea.h"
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

// What the start has made so far. It runs as a chain of the page's tasks (the tables, the
// window, the sound, the save, the game), each given back to the browser before the next:
// on a phone a quarter as fast as this machine, any one of them holding the page longer
// than 50 ms keeps a tap or a paint waiting (the window and the sound take 25 to 35 ms
// each here, the tables and the save about 20).
struct Starting {
    bool kept = true;
    Settings settings;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Store> store;
    bool imported = false;
};

Starting& starting() {
    static Starting state;
    return state;
}

const std::filesystem::path& savePath() {
    static const std::filesystem::path save = std::filesystem::path(kSaveDir) / "save.db";
    return save;
}

// Each step returns whether the start goes on; one that cannot has told the player why.
bool openTheWindow(Starting& state) {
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
    windowOptions.outputKeepsFrame = [] { return canvas_keeps_frame() != 0; };
    state.window = std::make_unique<SdlWindow>(windowOptions);
    return true;
}

bool openTheSave(Starting& state) {
    try {
        state.imported = state.kept && ImportedSave::takeStaged(savePath());
    } catch (const std::filesystem::filesystem_error& error) {
        Log::write(std::string("import: the staged save could not be taken: ") + error.what());
    }
    try {
        state.store = Store::open(savePath(), GameKeys::used);
    } catch (const NewerSaveError& error) {
        Log::write(std::string("store: ") + error.what());
        showProblem(NewerSaveNotice::text(error.key()));
        return false;
    } catch (const StoreError& error) {
        Log::write(std::string("store: ") + error.what());
        // Worded as the desktop's start says it, before its tables are read.
        showProblem("存档无法打开，无法开始。\n" + std::string(error.what()));
        return false;
    }
    return true;
}

bool startTheGame(Starting& state) {
    GameApp::Options game;
    game.settings = state.settings;
    game.store = std::move(state.store);
    game.deviceClock = std::make_unique<SystemDeviceClock>();
    auto audio = std::make_unique<FirstGestureAudio>();
    FirstGestureAudio& sound = *audio;
    game.audio = std::move(audio);
    game.measurer = &state.window->measurer();
    SdlWindow* windowRef = state.window.get();
    game.screenSize = [windowRef] {
        const Vec2 css = pageCanvasCssSize();
        return css.x > 0 && css.y > 0 ? css : windowRef->screenShape();
    };
    // The canvas fills the page to its very edges (viewport-fit=cover); the game keeps its
    // pieces clear of what covers them, read again as the page turns.
    game.safeArea = pageSafeArea;
    game.seed = pageSeed();
    auto app = std::make_unique<GameApp>(std::move(game));
    state.window->renderer().setDesignSize(app->layout().screen);
    auto exchange =
        std::make_unique<BrowserSaveExchange>(app->store(), app->deviceClock(), savePath());
    if (state.imported) {
        exchange->importTaken();
    }
    app->services().saveExchange = exchange.get();
    app->startWithLoadingScreen();
    theGame() = std::make_unique<BrowserGame>(std::move(state.window), std::move(exchange),
                                              std::move(app), sound);
    if (!state.kept) {
        EM_ASM({ Module.herodiceNotice('not-kept'); });
    }
    // The browser's own frame rate, never a loop of ours: the tab must stay responsive.
    emscripten_set_main_loop_arg(step, nullptr, 0, 0);
    return true;
}

using StartStep = bool (*)(Starting&);
constexpr std::array<StartStep, 3> kStartSteps = {openTheWindow, openTheSave, startTheGame};

void runStartStep(void* index) {
    const auto next = reinterpret_cast<std::uintptr_t>(index);
    if (kStartSteps[next](starting()) && next + 1 < kStartSteps.size()) {
        emscripten_async_call(runStartStep, reinterpret_cast<void*>(next + 1), 0);
    }
}

void start(bool kept) {
    if (!loadTables()) {
        return;
    }
    starting().kept = kept;
    emscripten_async_call(runStartStep, nullptr, 0);
}

}  // namespace

// The player's first touch, click or key, from inside its event: the sound opens. Whether the
// game was there to take it.
extern "C" EMSCRIPTEN_KEEPALIVE int herodice_first_gesture() {
    if (!theGame()) {
        return 0;
    }
    theGame()->firstGesture();
    return 1;
}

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
