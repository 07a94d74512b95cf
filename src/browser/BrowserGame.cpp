#include "browser/BrowserGame.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "backends/browser/BrowserStorage.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "browser/BrowserSaveExchange.h"
#include "browser/FirstGestureAudio.h"
#include "browser/PageSafeArea.h"
#include "engine/base/JsonText.h"
#include "engine/net/HttpGetter.h"
#include "engine/scene/Object.h"
#include "engine/scene/Screens.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "shell/GameApp.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Longest sleep while nothing happens; the network clock ticks every second anyway.
constexpr double kIdleCeiling = 1.0;
// Each wake of a sleeping page costs the browser more than the frame it runs: tasks due
// within this of each other (the clock, the timers, the towns, each started in its own
// frame) act together, a little late.
constexpr double kGatherTasks = 0.1;
// A tab in the background gets no frames; its return is not replayed as one long frame.
constexpr double kLongestFrame = 1.0;

// Idle, the page's frames stop altogether: the browser's loop is paused, and a timer runs
// the next due step by itself, so a waiting board asks the browser for a frame only when it
// draws. Any input or change of the page's size resumes the frames at once.
// clang-format off
EM_JS(void, sleep_between_steps, (double milliseconds), {
    if (!Module.herodiceWake) {
        Module.herodiceWake = function() {
            if (Module.herodiceTimer) {
                clearTimeout(Module.herodiceTimer);
                Module.herodiceTimer = 0;
            }
            if (Module.herodicePaused) {
                Module.herodicePaused = false;
                Browser.mainLoop.resume();
            }
        };
        ['pointerdown', 'pointerup', 'pointermove', 'touchstart', 'touchend', 'keydown', 'keyup',
         'resize', 'orientationchange', 'focus'].forEach(function(name) {
            window.addEventListener(name, Module.herodiceWake, true);
        });
    }
    if (!Module.herodicePaused) {
        Module.herodicePaused = true;
        Browser.mainLoop.pause();
    }
    if (Module.herodiceTimer) {
        clearTimeout(Module.herodiceTimer);
    }
    // Whole milliseconds, rounded up: a timer that fires a fraction early costs a wake more.
    Module.herodiceTimer = setTimeout(function() {
        Module.herodiceTimer = 0;
        Module._herodice_step();
    }, Math.ceil(milliseconds));
});

// Right after the reply's own task, not in a timer's: the answer is drawn in the same
// turn of the browser's loop as it arrives.
EM_JS(void, step_when_asleep, (), {
    if (Module.herodiceTimer) {
        clearTimeout(Module.herodiceTimer);
        Module.herodiceTimer = 0;
        queueMicrotask(function() { Module._herodice_step(); });
    }
});

// The page's off-screen copy of the game, for screen readers (web/herodice-page.js).
EM_JS(void, show_to_screen_readers, (const char* json), {
    if (Module.herodiceMirror) {
        Module.herodiceMirror(UTF8ToString(json));
    }
});

EM_JS(void, step_every_frame, (), {
    if (Module.herodiceWake) {
        Module.herodiceWake();
    }
});
// clang-format on

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

BrowserGame::BrowserGame(std::unique_ptr<SdlWindow> window,
                         std::unique_ptr<BrowserSaveExchange> exchange,
                         std::unique_ptr<GameApp> app, FirstGestureAudio& sound)
    : window_(std::move(window)),
      exchange_(std::move(exchange)),
      app_(std::move(app)),
      sound_(sound),
      loop_(*app_, GameLoop::Pacing{kFrameSeconds, kIdleCeiling, kGatherTasks, kLongestFrame}) {
    // A page going away tries its copy at once, even while copies fail.
    loop_.copySaveWith(
        [this] { leaving_ ? BrowserStorage::persistNow() : BrowserStorage::persist(); });
}

BrowserGame::~BrowserGame() = default;

void BrowserGame::step() {
    input_.clear();
    window_->waitEvents(input_, 0);
    const double now = steadySeconds();
    if (app_->http().repliesReady()) {
        // At once after a frame that drew nothing, as the window takes it; else at the
        // frame rate.
        nextFrameAt_ = std::min(nextFrameAt_, loop_.due(now));
    }
    // The browser's frames come every 1/60 s while the game moves; input may come early,
    // and a timer a little early: it sleeps the rest, or the paused page would stay asleep.
    const bool safeAreaMoved = pageSafeAreaMoved();
    if (input_.empty() && !safeAreaMoved && !window_->resizePending() && now < nextFrameAt_) {
        if (asleep_) {
            sleep_between_steps((nextFrameAt_ - now) * 1000);
        }
        return;
    }
    const bool resized = window_->consumeResized() || safeAreaMoved;
    if (resized && app_->followScreenShape()) {
        window_->renderer().setDesignSize(app_->layout().screen);
    }
    if (loop_.paced(now, input_, &window_->renderer(), resized)) {
        window_->present();
        if (!presented_) {
            // The page's copy of the loading screen gives way to the game's own.
            presented_ = true;
            EM_ASM({ Module.herodiceStarted(); });
        }
        // Only a frame that drew can have changed what a listener is told.
        if (const std::optional<std::string> changed = mirror_.changes(app_->screens())) {
            show_to_screen_readers(changed->c_str());
        }
    }
    exchange_->tellWhenShown();
    const double idleFor = loop_.rest();
    if (idleFor > 0) {
        // Even a wait shorter than a frame is slept on a timer: the browser's frames, once
        // asked for, keep its compositor working for a board that draws nothing.
        nextFrameAt_ = std::max(now + idleFor, loop_.nextDue());
        sleep_between_steps((nextFrameAt_ - now) * 1000);
        asleep_ = true;
    } else {
        nextFrameAt_ = loop_.nextDue();
        step_every_frame();
        asleep_ = false;
    }
}

void BrowserGame::firstGesture() {
    sound_.open();
}

void BrowserGame::replyArrived() {
    step_when_asleep();
}

void BrowserGame::pageHidden() {
    leaving_ = true;
    loop_.shutdown();
    leaving_ = false;
}

std::string BrowserGame::describe(std::string_view name) {
    World* shown = app_->screens().current();
    const Object* found = shown != nullptr ? shown->root().find(name) : nullptr;
    if (found == nullptr) {
        found = app_->screens().persistent().root().find(name);
    }
    if (found == nullptr) {
        return "{\"found\":false}";
    }
    const SdlRenderer& renderer = window_->renderer();
    Rect pixels = renderer.viewport().toPixels(found->worldRect());
    Vec2 canvas = window_->pixelSize();
    if (renderer.turned()) {
        // Where the turned frame shows it: the frame's top runs down the canvas's right edge.
        canvas = {canvas.y, canvas.x};
        pixels = {canvas.x - pixels.y - pixels.h, pixels.x, pixels.h, pixels.w};
    }
    const Label* label = found->getComponent<Label>();
    const Button* button = found->getComponent<Button>();
    std::string json = "{\"found\":true,\"shown\":";
    json += found->activeInHierarchy() ? "true" : "false";
    json += ",\"interactable\":";
    json += button != nullptr && button->interactable() ? "true" : "false";
    json += ",\"x\":" + std::to_string(pixels.x) + ",\"y\":" + std::to_string(pixels.y) +
            ",\"w\":" + std::to_string(pixels.w) + ",\"h\":" + std::to_string(pixels.h) +
            ",\"canvasWidth\":" + std::to_string(canvas.x) +
            ",\"canvasHeight\":" + std::to_string(canvas.y);
    json += ",\"text\":" + jsonText(label != nullptr ? label->text() : "") + "}";
    return json;
}

bool BrowserGame::press(std::string_view name) {
    const bool pressed = ScreenReaderMirror::press(app_->screens(), name);
    step_every_frame();
    return pressed;
}
