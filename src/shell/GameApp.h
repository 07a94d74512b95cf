#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Rng.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameTime.h"
#include "engine/scene/Input.h"
#include "engine/scene/Screens.h"
#include "game/GameServices.h"
#include "shell/Settings.h"
#include "ui/LayoutChoice.h"

class Audio;
class DeviceClock;
class HttpGetter;
class Renderer;
class SimulatedAdsService;
class SimulatedPurchaseService;
class Store;
class TextMeasurer;
class TimeService;

// One run of the game: the platform services, the two screens and the frame. Both the
// window and the headless driver run the game through it.
class GameApp {
public:
    struct Options {
        Settings settings;
        std::unique_ptr<Store> store;
        std::unique_ptr<DeviceClock> deviceClock;
        std::unique_ptr<Audio> audio;
        const TextMeasurer* measurer = nullptr;
        std::optional<std::uint64_t> seed;
        std::function<Vec2()> screenSize;
        // The edges of the screen a notch or a home bar covers, in screenSize's units, read
        // again whenever the screen changes shape (a turned phone moves its notch); none
        // when empty.
        std::function<Insets()> safeArea;
        // With no time host set, answer the network clock inside the process instead of
        // through the embedded service on loopback: no socket, no fault modes.
        bool timeInProcess = false;
        // Real elapsed seconds, for when to fold the store's log into its file; a steady
        // clock when empty. Never game time: a bot's frames are minutes of it.
        std::function<double()> steadySeconds;
    };

    explicit GameApp(Options options);
    ~GameApp();

    // Starts on the loading screen, which builds the game screen in the background.
    void startWithLoadingScreen();
    // After the screen changed size: when its new shape wants the other layout (a phone
    // turned, a window made tall) or its safe area moved (a phone turned the other way
    // round), the screens are built again from the loading screen, on the same save, as a
    // new start builds them. True when they are; otherwise the screen keeps its design
    // size, scaled to the new shape.
    bool followScreenShape();

    bool frame(double realSeconds, std::span<const InputEvent> input, Renderer* renderer,
               bool forceDraw = false);
    double idleTimeout(double ceiling, double gather = 0) const {
        return frame_->idleTimeout(ceiling, gather);
    }
    bool replyReady() const { return frame_->replyReady(); }
    // See Frame::setCommitEachFrame.
    void setCommitEachFrame(bool commitEachFrame) { frame_->setCommitEachFrame(commitEachFrame); }
    void commitFrames() { frame_->commit(); }
    // Draws the shown screen again from nothing, without running a frame.
    void redrawAll(Renderer& renderer) { frame_->redrawAll(renderer); }

    // The layout the screens are built in, chosen from the screen's size at the start.
    const LayoutChoice& layout() const { return layout_; }
    Screens& screens() { return *screens_; }
    Store& store() { return *store_; }
    Rng& rng() { return rng_; }
    GameTime& time() { return time_; }
    const DeviceClock& deviceClock() const { return *deviceClock_; }
    // Null with a time host set, and when the time is answered in the process.
    TimeService* embeddedTimeService() { return timeService_.get(); }
    HttpGetter& http() { return *http_; }
    GameServices& services() { return *services_; }
    SimulatedAdsService& ads() { return *ads_; }
    SimulatedPurchaseService& purchases() { return *purchases_; }

    // The loop is about to sleep: a good moment to fold the store's log into its file,
    // which would cost a frame several milliseconds if it fell inside one.
    void idle();
    // Folds the store's log into its file now.
    void checkpoint();
    // Commits and folds the store's log into its file; called when the run ends.
    void shutdown();

private:
    // Hands the pages of freed memory back to the system (FreedMemory).
    void returnFreedMemory();
    void tellAboutMovedSave();
    void tellNoticeOnNextScreen();
    void tellAboutSaving();

    Options options_;
    // The safe area the layout was chosen with, in the screen's units.
    Insets safeArea_;
    LayoutChoice layout_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<DeviceClock> deviceClock_;
    std::unique_ptr<Audio> audio_;
    Rng rng_;
    GameTime time_;
    std::unique_ptr<TimeService> timeService_;
    std::unique_ptr<HttpGetter> http_;
    std::unique_ptr<Screens> screens_;
    // The count of screen switches at the last return of freed memory.
    std::uint64_t memoryReturnedAt_ = 0;
    std::unique_ptr<SimulatedAdsService> ads_;
    std::unique_ptr<SimulatedPurchaseService> purchases_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<Frame> frame_;
    bool movedSaveTold_ = false;
    std::string noticeOnNextScreen_;  // shown once the next game screen is up
    bool saveFailingTold_ = false;
    bool lossLogged_ = false;
    double lastCheckpoint_ = 0;  // steady seconds
};
