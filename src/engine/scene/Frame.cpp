#include "engine/scene/Frame.h"

#include <algorithm>

#include "engine/net/HttpGetter.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Screens.h"
#include "engine/store/Store.h"

Frame::Frame(Screens& screens, Store& store, HttpGetter* http)
    : screens_(screens), store_(store), http_(http) {}

bool Frame::run(double realSeconds, std::span<const InputEvent> input, Renderer* renderer,
                bool forceDraw) {
    GameTime& time = screens_.time();
    time.frame += 1;
    time.unscaledDeltaTime = realSeconds;
    time.deltaTime = realSeconds * time.timeScale;

    World& persistent = screens_.persistent();
    World* shown = screens_.current();

    // 1. Input: presses on shown, interactable buttons; keys to the screen's hook.
    if (shown != nullptr) {
        for (const InputEvent& event : input) {
            shown->dispatchInput(event);
        }
    }
    // 2. Completed HTTP requests, on this thread.
    const std::uint64_t changesBeforeAnswers = changesOf(shown);
    const std::size_t answers = http_ != nullptr ? http_->poll() : 0;
    const std::uint64_t changesAfterAnswers = changesOf(shown);
    // 3. Per-frame updates of every live component, in tree order.
    persistent.runUpdates();
    if (shown != nullptr) {
        shown->runUpdates();
    }
    const std::uint64_t changesAfterUpdates = changesOf(shown);
    // 4. Timed tasks.
    persistent.runTasks();
    if (shown != nullptr) {
        shown->runTasks();
    }
    // 5. Tweens.
    persistent.runTweens();
    if (shown != nullptr) {
        shown->runTweens();
    }
    // A frame whose one news was an answer, which only the updates followed (the clock's
    // new second in its label and the countdowns), changed once; anything else that drew
    // may go on changing in the next frame.
    const bool followedAnAnswer = answers > 0 && input.empty() && !goingOn_ &&
                                  changesAfterAnswers == changesBeforeAnswers &&
                                  changesOf(shown) == changesAfterUpdates;
    // Boundary: deferred destruction, panels shown this frame raised to the top, a piece
    // of a background load, a screen switch.
    persistent.flushDestroyed();
    persistent.raiseShownModals();
    if (shown != nullptr) {
        shown->flushDestroyed();
        shown->raiseShownModals();
    }
    const bool switched = screens_.atFrameBoundary();
    shown = screens_.current();

    // 6. Draw, only when something visible changed; the renderer redraws only where.
    bool drew = false;
    if (renderer != nullptr && shown != nullptr &&
        (forceDraw || switched || shown->dirty() || shown->tweening())) {
        if (forceDraw || switched) {
            renderer->redrawAll();
        }
        drew = shown->render(*renderer, kClearColor);
        shown->clearDirty();
    }
    // 7. Everything this frame changed reaches the disk in one transaction; what changes
    // quietly on its own goes with it, or after a few seconds.
    secondsSinceCommitAll_ += realSeconds;
    if (secondsSinceCommitAll_ >= kQuietChangesSeconds) {
        secondsSinceCommitAll_ = 0;
        quietChangesDue_ = true;
    }
    if (commitEachFrame_) {
        commit();
    }
    lastFrameDrew_ = drew;
    goingOn_ = drew && !(followedAnAnswer && !switched);
    return drew;
}

void Frame::commit() {
    if (quietChangesDue_) {
        quietChangesDue_ = false;
        store_.commitAll();
    } else {
        store_.commit();
    }
}

bool Frame::replyReady() const {
    return http_ != nullptr && http_->repliesReady() && !lastFrameDrew_;
}

std::uint64_t Frame::changesOf(const World* world) {
    return world != nullptr ? world->changes() : 0;
}

void Frame::redrawAll(Renderer& renderer) {
    if (World* shown = screens_.current()) {
        renderer.redrawAll();
        shown->render(renderer, kClearColor);
    }
}

double Frame::idleTimeout(double ceiling, double gather) const {
    const World* shown = screens_.current();
    World& persistent = screens_.persistent();
    if (shown == nullptr) {
        return 0;
    }
    // Whatever changed in the last frame (a bar creeping, a message rising) most likely
    // changes again in the next one; a screen being built needs a frame per step.
    if (goingOn_ || shown->dirty() || shown->tweening() || screens_.building()) {
        return 0;
    }
    if (http_ != nullptr && http_->repliesReady()) {
        return 0;
    }
    const auto scaleOf = [](const World* world) { return std::max(world->time().timeScale, 1e-6); };
    double timeout = ceiling;
    for (const World* world : {shown, static_cast<const World*>(&persistent)}) {
        const double due = world->secondsUntilNextTask();
        if (due >= 0) {
            timeout = std::min(timeout, due / scaleOf(world));
        }
    }
    if (gather > 0 && timeout < ceiling) {
        const double soonest = timeout;
        for (const World* world : {shown, static_cast<const World*>(&persistent)}) {
            const double scale = scaleOf(world);
            timeout = std::max(timeout, world->latestTaskDueBy((soonest + gather) * scale) / scale);
        }
        timeout = std::min(timeout, ceiling);
    }
    if (http_ != nullptr && http_->inFlight() > 0 && !http_->wakesOnReply()) {
        // These replies wake nobody: poll them briskly while any is outstanding.
        timeout = std::min(timeout, 0.01);
    }
    return std::max(timeout, 0.0);
}
