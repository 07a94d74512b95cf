#include "web/BrowserGame.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/Button.h"
#include "platform/HttpGetter.h"
#include "platform/Label.h"
#include "platform/Object.h"
#include "platform/Screens.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/BrowserStorage.h"
#include "shell/GameApp.h"
#include "web/BrowserSaveExchange.h"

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

std::string jsonText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

}  // namespace

BrowserGame::BrowserGame(std::unique_ptr<SdlWindow> window,
                         std::unique_ptr<BrowserSaveExchange> exchange,
                         std::unique_ptr<GameApp> app)
    : window_(std::move(window)),
      exchange_(std::move(exchange)),
      app_(std::move(app)),
      pacer_(kFrameSeconds) {
    writesCopied_ = app_->store().fileWrites();
}

BrowserGame::~BrowserGame() = default;

void BrowserGame::step() {
    input_.clear();
    window_->waitEvents(input_, 0);
    const double now = steadySeconds();
    if (app_->http().repliesReady()) {
        // At once after a frame that drew nothing, as the window takes it; else at the
        // frame rate.
        nextFrameAt_ = app_->replyReady() ? now : std::min(nextFrameAt_, pacer_.nextDue());
    }
    // The browser's frames come every 1/60 s while the game moves; input may come early,
    // and a timer a little early: it sleeps the rest, or the paused page would stay asleep.
    if (input_.empty() && !window_->resizePending() && now < nextFrameAt_) {
        if (asleep_) {
            sleep_between_steps((nextFrameAt_ - now) * 1000);
        }
        return;
    }
    const double seconds = std::min(pacer_.frameStarted(now), kLongestFrame);
    if (app_->frame(seconds, input_, &window_->renderer(), window_->consumeResized())) {
        window_->present();
    }
    exchange_->tellWhenShown();
    persistIfWritten();
    const double idleFor = app_->idleTimeout(kIdleCeiling, kGatherTasks);
    if (idleFor > kFrameSeconds) {
        app_->idle();
        persistIfWritten();
    }
    if (idleFor > 0) {
        // Even a wait shorter than a frame is slept on a timer: the browser's frames, once
        // asked for, keep its compositor working for a board that draws nothing.
        nextFrameAt_ = std::max(now + idleFor, pacer_.nextDue());
        sleep_between_steps((nextFrameAt_ - now) * 1000);
        asleep_ = true;
    } else {
        nextFrameAt_ = pacer_.nextDue();
        step_every_frame();
        asleep_ = false;
    }
}

void BrowserGame::replyArrived() {
    step_when_asleep();
}

void BrowserGame::pageHidden() {
    app_->shutdown();
    writesCopied_ = app_->store().fileWrites();
    // Even with nothing new: a copy that failed is tried once more before the page goes.
    BrowserStorage::persistNow();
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

void BrowserGame::persistIfWritten() {
    const std::uint64_t writes = app_->store().fileWrites();
    if (writes != writesCopied_) {
        writesCopied_ = writes;
        BrowserStorage::persist();
    }
}
