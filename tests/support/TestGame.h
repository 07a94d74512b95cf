#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/World.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/store/Store.h"
#include "game/GameScreen.h"
#include "game/GameServices.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "shell/ServiceWords.h"
#include "support/Harness.h"

// How a test game starts.
struct TestGameOptions {
    std::unique_ptr<Store> store = Store::inMemory();
    std::uint64_t seed = 1;
    // The device's local time and its offset from UTC; unset, the clock's own start.
    std::optional<DateTime> deviceTime;
    std::int64_t utcOffsetSeconds = 0;
    // The simulated ads and shop, for the video, shop and developer panels.
    bool simulatedServices = false;
    // The settings' export and import.
    SaveExchange* saveExchange = nullptr;
    // Measures the screens' text instead of the harness's fixed measurer.
    const TextMeasurer* measurer = nullptr;
};

// The one wiring of a game under test: a headless harness whose frames are stepped by
// hand, a seeded random source, a device clock set by hand, silent audio and the game's
// services over them. The game screen is built by its own code, whole or only as far as
// the hero's record; what a fixture adds beside it is its own.
class TestGame {
public:
    using Options = TestGameOptions;

    explicit TestGame(std::unique_ptr<Store> store)
        : TestGame(Options{.store = std::move(store)}) {}
    TestGame() : TestGame(Options{}) {}
    explicit TestGame(Options options)
        : rng_(options.seed),
          deviceClock_(options.deviceTime ? std::make_unique<ManualDeviceClock>(
                                                *options.deviceTime, options.utcOffsetSeconds)
                                          : std::make_unique<ManualDeviceClock>()),
          harness_(std::move(options.store), nullptr, options.measurer),
          services_{
              harness_.store(), rng_, *deviceClock_, harness_.screens(), audio_, nullptr, "", {}} {
        services_.saveExchange = options.saveExchange;
        if (options.simulatedServices) {
            ads_ = std::make_unique<SimulatedAdsService>(harness_.screens(),
                                                         ServiceWords::adOptions(), 1);
            purchases_ = std::make_unique<SimulatedPurchaseService>(harness_.screens(),
                                                                    ServiceWords::purchases());
            services_.ads = ads_.get();
            services_.purchases = purchases_.get();
            services_.adsSettings = {"app", "video", "banner", "device", false};
        }
    }

    // The log goes back to standard error with the game, and the message place it may
    // have been given goes with its world.
    ~TestGame() {
        Log::setSink({});
        FloatingMessages::configure(nullptr, nullptr);
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // From now on the log's lines are kept in logLines() instead of written out.
    void captureLog() {
        Log::setSink([this](std::string_view line) { logLines_.emplace_back(line); });
    }
    std::vector<std::string>& logLines() { return logLines_; }

    // Every step of the game screen; it starts on the next frame.
    void buildScreen() {
        GameScreen screen(services_);
        for (std::size_t step = 0; step < screen.stepCount(); ++step) {
            screen.buildStep(step, harness_.world());
        }
    }
    // The record's labels only: it loads on the first frame, after whatever the test
    // builds beside it, as on the game screen.
    HeroRecord& buildRecord() {
        GameScreen screen(services_);
        screen.buildStep(0, harness_.world());
        screen.buildStep(1, harness_.world());
        return *harness_.root().findComponent<HeroRecord>();
    }
    // The record's labels, and the record started by one frame.
    HeroRecord& startRecord() {
        HeroRecord& record = buildRecord();
        harness_.frame();
        return record;
    }

    Harness& harness() { return harness_; }
    Store& store() { return harness_.store(); }
    Rng& rng() { return rng_; }
    ManualDeviceClock& deviceClock() { return *deviceClock_; }
    SilentAudio& audio() { return audio_; }
    GameServices& services() { return services_; }

private:
    Rng rng_;
    std::unique_ptr<ManualDeviceClock> deviceClock_;
    SilentAudio audio_;
    Harness harness_;
    std::unique_ptr<SimulatedAdsService> ads_;
    std::unique_ptr<SimulatedPurchaseService> purchases_;
    GameServices services_;
    std::vector<std::string> logLines_;
};

// A fixture that shows a test's code the game's pieces by name.
class TestGameFixture {
protected:
    explicit TestGameFixture(TestGame::Options options) : game_(std::move(options)) {}

    TestGame game_;

public:
    Rng& rng = game_.rng();
    ManualDeviceClock& deviceClock = game_.deviceClock();
    Harness& harness = game_.harness();
    std::vector<std::string>& logLines = game_.logLines();

    void captureLog() { game_.captureLog(); }
};
