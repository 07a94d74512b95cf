#include "shell/GameApp.h"

#include <chrono>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/base/FreedMemory.h"
#include "engine/base/Log.h"
#include "engine/clock/DeviceClock.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/store/Store.h"
#include "game/GameScreen.h"
#include "game/LoadingScreen.h"
#include "hero/FloatingMessages.h"
#include "shell/ServiceWords.h"
#include "shell/TimeConnection.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "time/TimeController.h"
#include "timeservice/TimeService.h"
#include "ui/ScreenLayout.h"
#include "ui/ScreenRegistry.h"

namespace {

// CSS reports insets in fractions of a pixel that wobble as the page zooms; less than half
// a pixel moves nothing on screen.
bool sameInsets(const Insets& a, const Insets& b) {
    constexpr float kSame = 0.5f;
    return std::abs(a.top - b.top) < kSame && std::abs(a.right - b.right) < kSame &&
           std::abs(a.bottom - b.bottom) < kSame && std::abs(a.left - b.left) < kSame;
}

}  // namespace

GameApp::GameApp(Options options)
    : options_(std::move(options)),
      safeArea_(options_.safeArea ? options_.safeArea() : Insets{}),
      layout_(LayoutChoice::forWindow(
          options_.screenSize ? options_.screenSize() : ScreenLayout::kLandscapeScreen, safeArea_)),
      store_(std::move(options_.store)),
      deviceClock_(std::move(options_.deviceClock)),
      audio_(std::move(options_.audio)),
      rng_(options_.seed.value_or(std::random_device{}())) {
    if (!options_.steadySeconds) {
        options_.steadySeconds = [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    lastCheckpoint_ = options_.steadySeconds();
    // Before any screen is built: every placement is read in this layout.
    ScreenLayout::use(layout_);
    const Settings& settings = options_.settings;
    TimeConnection connection = connectTime(settings, *deviceClock_, options_.timeInProcess);
    http_ = std::move(connection.http);
    timeService_ = std::move(connection.embedded);

    screens_ = std::make_unique<Screens>(time_, *options_.measurer);
    services_ = std::unique_ptr<GameServices>(
        new GameServices{*store_, rng_, *deviceClock_, *screens_, *audio_, http_.get(),
                         connection.url, options_.screenSize});
    SimulatedAdsService::Options ads = ServiceWords::adOptions();
    ads.loadDelaySeconds = settings.adLoadDelaySeconds;
    ads.failureRate = settings.adFailureRate;
    const Rect bannerPlace = ScreenLayout::place(SimulatedAdsService::kBannerPlace);
    ads.bannerTop = bannerPlace.y;
    ads.bannerMiddle = bannerPlace.x + bannerPlace.w / 2;
    ads.screenSize = layout_.screen;
    // Its own random source, from the same seed: ad loads do not shift the game's draws.
    ads_ = std::make_unique<SimulatedAdsService>(*screens_, ads,
                                                 options_.seed.value_or(std::random_device{}()));
    purchases_ = std::make_unique<SimulatedPurchaseService>(*screens_, ServiceWords::purchases(),
                                                            layout_.screen);
    services_->ads = ads_.get();
    services_->purchases = purchases_.get();
    services_->tellOnNextScreen = [this](std::string text) {
        noticeOnNextScreen_ = std::move(text);
    };
    services_->adsSettings = {settings.adAppId, settings.adRewardedUnit, settings.adBannerUnit,
                              settings.adTestDevice, settings.isPublic};
    screens_->registerScreen("game", [this] { return std::make_unique<GameScreen>(*services_); });
    screens_->registerScreen("loading",
                             [this] { return std::make_unique<LoadingScreen>(*services_); });
    frame_ = std::make_unique<Frame>(*screens_, *store_, http_.get());
    // One controller for the whole run, kept across screen changes.
    screens_->persistent()
        .root()
        .addChild("TimeController")
        .addComponent<TimeController>(*store_, *deviceClock_, rng_);
}

GameApp::~GameApp() {
    // Screens first: their components still reach the store and the clocks.
    frame_.reset();
    screens_.reset();
    shutdown();
}

void GameApp::startWithLoadingScreen() {
    screens_->show("loading");
}

bool GameApp::followScreenShape() {
    if (!options_.screenSize) {
        return false;
    }
    const Insets safeArea = options_.safeArea ? options_.safeArea() : Insets{};
    LayoutChoice wanted = LayoutChoice::forWindow(options_.screenSize(), safeArea);
    if (wanted.layout == layout_.layout && sameInsets(safeArea, safeArea_)) {
        return false;
    }
    Log::write("layout: the screen's new shape takes " + wanted.layout);
    safeArea_ = safeArea;
    layout_ = std::move(wanted);
    ScreenLayout::use(layout_);
    ads_->setScreen(layout_.screen, ScreenLayout::place(SimulatedAdsService::kBannerPlace).y);
    purchases_->setScreenSize(layout_.screen);
    startWithLoadingScreen();
    return true;
}

bool GameApp::frame(double realSeconds, std::span<const InputEvent> input, Renderer* renderer,
                    bool forceDraw) {
    const bool drew = frame_->run(realSeconds, input, renderer, forceDraw);
    tellAboutMovedSave();
    tellNoticeOnNextScreen();
    tellAboutSaving();
    return drew;
}

void GameApp::tellAboutSaving() {
    if (store_->saveFailing() == saveFailingTold_ || ScreenRegistry::find() == nullptr) {
        return;
    }
    saveFailingTold_ = store_->saveFailing();
    // The store keeps every change in memory and tries again each frame; the player must
    // know that quitting now would lose them.
    const std::string& failing = gameText("shell.save_failing");
    const std::string& recovered = gameText("shell.save_recovered");
    FloatingMessages::withdraw(saveFailingTold_ ? recovered : failing);
    Object* message = FloatingMessages::show(saveFailingTold_ ? failing : recovered);
    if (Countdown* countdown = message != nullptr ? message->findComponent<Countdown>() : nullptr) {
        countdown->setTimeBeforeDisable(6);
    }
}

void GameApp::tellAboutMovedSave() {
    if (movedSaveTold_ || !store_->movedAside() || ScreenRegistry::find() == nullptr) {
        return;
    }
    movedSaveTold_ = true;
    const std::string where = store_->movedAside()->filename().string();
    Log::write("store: unreadable save moved aside to " + store_->movedAside()->string());
    Object* message = FloatingMessages::show(gameText("shell.save_moved_aside", {{"file", where}}));
    if (Countdown* countdown = message != nullptr ? message->findComponent<Countdown>() : nullptr) {
        countdown->setTimeBeforeDisable(6);
    }
}

void GameApp::tellNoticeOnNextScreen() {
    if (noticeOnNextScreen_.empty() || screens_->building() || ScreenRegistry::find() == nullptr) {
        return;
    }
    if (FloatingMessages::show(noticeOnNextScreen_) != nullptr) {
        noticeOnNextScreen_.clear();
    }
}

void GameApp::idle() {
    audio_->idle();
    // Every half minute of real time is plenty: the log only grows with real changes,
    // and the size check after each frame keeps a busy one small. Never by game time: a
    // bot's frames are minutes of it, and each fold costs two fdatasync calls.
    constexpr double kSecondsBetweenCheckpoints = 30;
    if (options_.steadySeconds() - lastCheckpoint_ >= kSecondsBetweenCheckpoints) {
        checkpoint();
        returnFreedMemory();
    }
    // A screen's start frees megabytes (its tables' rows, text and icons rasterised before
    // upload, the screen before it) in among what stays: given back at the first rest on a
    // new screen (the waiting board's heap 26.0 MB -> 19.4 MB) and with every fold of the
    // log, for what goes later (-> 18.5 MB). A return walks the heap: 0.3 to 0.6 ms.
    if (screens_->switches() != memoryReturnedAt_ && !screens_->building()) {
        returnFreedMemory();
    }
}

void GameApp::returnFreedMemory() {
    memoryReturnedAt_ = screens_->switches();
    FreedMemory::returnToSystem();
}

void GameApp::checkpoint() {
    lastCheckpoint_ = options_.steadySeconds();
    store_->checkpoint();
}

void GameApp::shutdown() {
    if (store_) {
        store_->commitAll();
        store_->checkpoint();
        if (store_->saveFailing() && !lossLogged_) {
            lossLogged_ = true;
            Log::write("store " + store_->path().string() +
                       ": the last changes could not be saved and are lost");
        }
    }
}
