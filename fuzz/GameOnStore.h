#pragma once

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "backends/headless/NullRenderer.h"
#include "engine/audio/SilentAudio.h"
#include "engine/clock/DateTime.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "shell/GameApp.h"
#include "shell/GameDriverHost.h"
#include "shell/TablesAtStart.h"

// The whole game headless on a given store, as the bot runs it: the loading screen, the
// game screen and its components' start, the network clock answered in the process.
class GameOnStore {
public:
    explicit GameOnStore(std::unique_ptr<Store> store) {
        // The content tables come from the data folder, once, as at a game's start.
        static const bool tablesLoaded =
            TablesAtStart::load(TablesAtStart::dataDir(), TablesAtStart::iconsDir(), std::cerr);
        if (!tablesLoaded) {
            std::exit(TablesAtStart::kExitStatus);
        }
        const auto start = DateTime::parseIso("2027-01-05T07:59:30+08:00");
        auto clock = std::make_unique<ManualDeviceClock>(start->local, start->offsetSeconds);
        clock_ = clock.get();
        GameApp::Options options;
        options.store = std::move(store);
        options.deviceClock = std::move(clock);
        options.audio = std::make_unique<SilentAudio>();
        options.measurer = &measurer_;
        options.seed = 1;
        options.screenSize = [] { return Vec2{960, 640}; };
        options.timeInProcess = true;
        app_ = std::make_unique<GameApp>(std::move(options));
        host_ = std::make_unique<GameDriverHost>(*app_, *clock_, renderer_, nullptr);
        host_->setDrawing(false);
        host_->start();
    }
    ~GameOnStore() { app_->shutdown(); }
    GameOnStore(const GameOnStore&) = delete;
    GameOnStore& operator=(const GameOnStore&) = delete;

    void frame(double seconds) { host_->runFrame(seconds); }
    GameApp& app() { return *app_; }
    GameDriverHost& host() { return *host_; }

private:
    EstimateTextMeasurer measurer_;
    NullRenderer renderer_;
    ManualDeviceClock* clock_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<GameDriverHost> host_;
};
