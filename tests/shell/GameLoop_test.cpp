/*
 * Steps a whole game on a real save file and counts how often the loop asks for that file to be
 * copied. Each test first runs 120 frames so that the loading screen's own writes are over, then
 * takes the count as a baseline and checks the difference. The loop is built on the app, so it is
 * made after it and released before it.
 */
#include "shell/GameLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "backends/headless/NullRenderer.h"
#include "engine/audio/SilentAudio.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "shell/GameApp.h"

namespace fs = std::filesystem;

namespace {

// The game on a save file, run through the loop as every run is, with a copy kept
// elsewhere as the browser keeps one.
class GameLoopOnAFile : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("herodice-loop-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        GameApp::Options options;
        options.store = Store::open(dir_ / "save.db");
        options.deviceClock = std::make_unique<ManualDeviceClock>();
        options.audio = std::make_unique<SilentAudio>();
        options.measurer = &measurer_;
        options.seed = 1;
        options.screenSize = [] { return Vec2{960, 640}; };
        options.steadySeconds = [this] { return steadySeconds_; };
        app_ = std::make_unique<GameApp>(std::move(options));
        loop_ = std::make_unique<GameLoop>(*app_, GameLoop::Pacing{});
        // Set before the loading screen starts, so the writes made while loading are counted too.
        loop_->copySaveWith([this] { ++copies_; });
        app_->startWithLoadingScreen();
    }
    void TearDown() override {
        loop_.reset();
        // The store went into the app with the options, so this comes before its folder is
        // deleted.
        app_.reset();
        fs::remove_all(dir_);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop_->fixed(1.0 / 60.0, {}, &renderer_);
        }
    }

    fs::path dir_;
    EstimateTextMeasurer measurer_;
    NullRenderer renderer_;
    double steadySeconds_ = 0;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<GameLoop> loop_;
    int copies_ = 0;
};

TEST_F(GameLoopOnAFile, TheCopyFollowsOnlyTheFramesThatWroteTheSave) {
    frames(120);  // the loading screen builds the game, which writes its first values
    ASSERT_GT(copies_, 0);
    frames(5);
    const int settled = copies_;
    frames(5);
    EXPECT_EQ(copies_, settled) << "frames that change nothing copy nothing";
    app_->store().setInt("MONEY", 1234);
    frames(1);
    EXPECT_EQ(copies_, settled + 1) << "a frame that wrote is copied once";
    frames(3);
    EXPECT_EQ(copies_, settled + 1);
}

TEST_F(GameLoopOnAFile, TheEndOfTheRunCommitsAndCopies) {
    frames(120);
    const int before = copies_;
    app_->store().setInt("MONEY", 77);
    loop_->shutdown();
    EXPECT_EQ(copies_, before + 1);
    // Only save.db is copied, without any log beside it, so the value must already be in the main
    // file.
    fs::copy_file(dir_ / "save.db", dir_ / "copy.db");
    EXPECT_EQ(Store::open(dir_ / "copy.db")->getInt("MONEY"), 77) << "the file holds it";
}

}  // namespace
