#include "shell/GameApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "backends/headless/NullRenderer.h"
#include "engine/audio/SilentAudio.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/text/EstimateTextMeasurer.h"
#include "engine/widgets/Label.h"
#include "shell/GameDriverHost.h"
#include "support/FailingDisk.h"
#include "support/SavedCopy.h"
#include "support/StoreRows.h"
#include "ui/ScreenLayout.h"

namespace fs = std::filesystem;

namespace {

// The whole game on a save file, run by script frames as the headless driver runs it.
class GameOnAFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("herodice-gameapp-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        auto clock = std::make_unique<ManualDeviceClock>();
        clock_ = clock.get();
        GameApp::Options options;
        options.store = Store::open(save());
        options.deviceClock = std::move(clock);
        options.audio = std::make_unique<SilentAudio>();
        options.measurer = &measurer_;
        options.seed = 1;
        options.screenSize = [] { return Vec2{960, 640}; };
        options.steadySeconds = [this] { return steadySeconds_; };
        app_ = std::make_unique<GameApp>(std::move(options));
        host_ = std::make_unique<GameDriverHost>(*app_, *clock_, renderer_,
                                                 GameDriverHost::Screenshot{});
        host_->start();
    }

    void TearDown() override {
        host_.reset();
        app_.reset();
        fs::remove_all(dir_);
    }

    fs::path save() const { return dir_ / "save.db"; }

    // True when a shown label reads `text`.
    bool showing(const std::string& text) {
        bool found = false;
        std::function<void(const Object&)> visit = [&](const Object& node) {
            if (!node.activeInHierarchy()) {
                return;
            }
            if (const Label* label = node.getComponent<Label>();
                label != nullptr && label->text().find(text) != std::string::npos) {
                found = true;
            }
            for (const auto& child : node.children()) {
                visit(*child);
            }
        };
        visit(host_->shownWorld()->root());
        return found;
    }

    FailingDisk disk_;  // under the save, which opens on it
    fs::path dir_;
    EstimateTextMeasurer measurer_;
    NullRenderer renderer_;
    ManualDeviceClock* clock_ = nullptr;
    double steadySeconds_ = 1000;  // the real clock, moved by hand
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<GameDriverHost> host_;
};

// What a kill now would leave of `key` on disk; absent as -1.
std::int32_t onDisk(const fs::path& save, const std::string& key) {
    const auto rows = storeRows(savedCopy(save));
    const auto row = rows.find(key);
    return row != rows.end() ? std::get<std::int32_t>(row->second) : -1;
}

// A host that commits for itself (the bot, once a press) leaves its frames' changes off the
// disk until it does, and its commit holds all of them, the quiet ones too once they are due.
TEST_F(GameOnAFile, FramesLeftUncommittedReachTheDiskWithTheHostsCommit) {
    app_->setCommitEachFrame(false);
    app_->store().setInt("HOST_FIRST", 5);
    host_->runFrame(1.0 / 60.0);
    app_->store().setInt("HOST_SECOND", 6);
    host_->runFrame(1.0 / 60.0);
    EXPECT_EQ(onDisk(save(), "HOST_FIRST"), -1);
    app_->commitFrames();
    EXPECT_EQ(onDisk(save(), "HOST_FIRST"), 5);
    EXPECT_EQ(onDisk(save(), "HOST_SECOND"), 6);

    app_->store().setIntQuietly("HOST_QUIET", 7);
    host_->runFrame(1.0 / 60.0);
    app_->commitFrames();
    EXPECT_EQ(onDisk(save(), "HOST_QUIET"), -1) << "a quiet change alone waits";
    host_->runFrame(Frame::kQuietChangesSeconds);
    app_->commitFrames();
    EXPECT_EQ(onDisk(save(), "HOST_QUIET"), 7) << "its few seconds are over";

    app_->setCommitEachFrame(true);
    app_->store().setInt("HOST_FIRST", 8);
    host_->runFrame(1.0 / 60.0);
    EXPECT_EQ(onDisk(save(), "HOST_FIRST"), 8) << "each frame commits again";
}

TEST_F(GameOnAFile, ScriptFramesKeepTheLogSmall) {
    // 40 kB a frame: without a checkpoint the log would pass 100 MB.
    for (int frame = 0; frame < 2500; ++frame) {
        app_->store().setString("BULK", std::string(40'000, static_cast<char>('a' + frame % 26)));
        host_->runFrame(1.0 / 60.0);
    }
    EXPECT_LT(fs::file_size(dir_ / "save.db-wal"), 16u << 20);
    EXPECT_LT(app_->store().logBytes(), 8u << 20);
}

TEST_F(GameOnAFile, ALogOfSmallCommitsIsFoldedAtAMegabyte) {
    // One changed key a frame, as the bot plays: a page or two of the log each.
    for (int frame = 0; frame < 3000; ++frame) {
        app_->store().setInt("MONEY", frame);
        host_->runFrame(1.0 / 60.0);
    }
    constexpr std::uint64_t kMegabyte = 1 << 20;
    EXPECT_LE(app_->store().logBytes(), kMegabyte);
    // The fold comes after the frame that passed the limit: the file holds that frame too.
    EXPECT_LE(fs::file_size(dir_ / "save.db-wal"), kMegabyte + kMegabyte / 16);
}

TEST_F(GameOnAFile, TheLogIsFoldedByRealTimeNeverByGameTime) {
    // Two game hours in frames of a minute, as a bot plays, within one real moment.
    for (int frame = 0; frame < 120; ++frame) {
        app_->store().setInt("MONEY", frame);
        host_->runFrame(60);
    }
    EXPECT_GT(app_->store().logBytes(), 0u) << "game time alone folded the log";

    steadySeconds_ += 29;
    app_->store().setInt("MONEY", 1);
    host_->runFrame(60);
    EXPECT_GT(app_->store().logBytes(), 0u);

    steadySeconds_ += 1;
    host_->runFrame(1.0 / 60.0);
    EXPECT_EQ(app_->store().logBytes(), 0u) << "half a real minute passed";
}

TEST_F(GameOnAFile, ThePlayerIsToldWhileTheSaveCannotBeWritten) {
    const std::string failing = "无法写入存档";
    EXPECT_FALSE(showing(failing));

    disk_.setFull(true);
    app_->store().setInt("MONEY", 321);
    host_->runFrame(1.0 / 60.0);
    EXPECT_TRUE(app_->store().saveFailing());
    EXPECT_TRUE(showing(failing));
    EXPECT_EQ(app_->store().getInt("MONEY"), 321) << "the progress stays in memory";

    disk_.setFull(false);
    host_->runFrame(1.0 / 60.0);
    EXPECT_FALSE(app_->store().saveFailing());
    EXPECT_TRUE(showing("存档已恢复写入"));
}

}  // namespace

namespace {

// A game on a screen whose shape and safe area the test changes, stepped by the driver's
// host; the layout chosen goes back to landscape with it.
struct ShapedGame {
    ShapedGame(std::function<Vec2()> screenSize, std::function<Insets()> safeArea = {})
        : app(options(std::move(screenSize), std::move(safeArea), clock)),
          host(app, *clock, renderer, GameDriverHost::Screenshot{}) {
        host.start();
    }
    ~ShapedGame() { ScreenLayout::use("landscape", ScreenLayout::kLandscapeScreen); }

    static GameApp::Options options(std::function<Vec2()> screenSize,
                                    std::function<Insets()> safeArea, ManualDeviceClock*& clock) {
        GameApp::Options options;
        auto owned = std::make_unique<ManualDeviceClock>();
        clock = owned.get();
        options.store = Store::inMemory();
        options.deviceClock = std::move(owned);
        options.audio = std::make_unique<SilentAudio>();
        options.measurer = &measurer();
        options.seed = 1;
        options.screenSize = std::move(screenSize);
        if (safeArea) {
            options.safeArea = std::move(safeArea);
        }
        return options;
    }
    static const EstimateTextMeasurer& measurer() {
        static const EstimateTextMeasurer kMeasurer;
        return kMeasurer;
    }

    // Steps frames until the screens built again have reached the game screen.
    void playToTheGameScreen() {
        for (int frame = 0; frame < 600 && host.shownWorld()->name() != "game"; ++frame) {
            host.runFrame(1.0 / 60);
        }
    }

    ManualDeviceClock* clock = nullptr;
    NullRenderer renderer;
    GameApp app;
    GameDriverHost host;
};

// A window made tall (or a phone turned) builds the screens again in the layout its shape
// takes, on the same save; a change within one layout only scales it.
TEST(GameAppLayout, ANewScreenShapeRebuildsTheScreensInItsLayoutOnTheSameSave) {
    Vec2 window{960, 640};
    ShapedGame game([&window] { return window; });
    GameApp& app = game.app;
    GameDriverHost& host = game.host;
    auto dice = [&host] { return host.shownWorld()->root().find("dice_btn")->worldRect(); };
    EXPECT_EQ(app.layout().layout, "landscape");
    EXPECT_EQ(dice().x, 780);
    app.store().setInt("MONEY", 1234);

    window = {1200, 700};
    EXPECT_FALSE(app.followScreenShape()) << "still wider than tall";
    window = {390, 844};
    EXPECT_TRUE(app.followScreenShape());
    host.runFrame(1.0 / 60);
    EXPECT_EQ(host.shownWorld()->name(), "loading") << "built again, as at a start";
    game.playToTheGameScreen();
    host.runFrame(1.0 / 60);
    ASSERT_EQ(host.shownWorld()->name(), "game");
    EXPECT_EQ(app.layout().layout, "upright");
    EXPECT_EQ(ScreenLayout::layoutName(), "upright");
    EXPECT_EQ(dice().x, ScreenLayout::place("dice_btn").x)
        << "the dice stands where upright puts it";
    EXPECT_EQ(app.store().getInt("MONEY"), 1234);
    const Label* money = host.shownWorld()->root().find("money_txt")->getComponent<Label>();
    EXPECT_EQ(money->text(), "金币1234");
    window = {390, 700};
    EXPECT_FALSE(app.followScreenShape()) << "upright still: the screen is only scaled";
}

// A phone turned the other way round keeps its shape and its layout, but its notch moves to
// the other side: the screens are built again clear of where it is now, and a resize that
// moves no inset (the address bar sliding away) only scales.
TEST(GameAppLayout, AMovedSafeAreaRebuildsTheScreensClearOfItsNewPlace) {
    const Vec2 window{844, 390};
    Insets safeArea{0, 0, 21, 47};
    ShapedGame game([&window] { return window; }, [&safeArea] { return safeArea; });
    GameApp& app = game.app;
    GameDriverHost& host = game.host;
    ASSERT_EQ(app.layout().layout, "wide");
    const float scale = app.layout().scale;
    EXPECT_FLOAT_EQ(ScreenLayout::safeRect().x, 47 / scale);

    safeArea = {0, 0, 21, 47.3f};
    EXPECT_FALSE(app.followScreenShape()) << "a fraction of a pixel moves nothing";
    safeArea = {0, 47, 21, 0};
    EXPECT_TRUE(app.followScreenShape());
    host.runFrame(1.0 / 60);
    EXPECT_EQ(host.shownWorld()->name(), "loading") << "built again, as at a start";
    game.playToTheGameScreen();
    ASSERT_EQ(host.shownWorld()->name(), "game");
    EXPECT_EQ(app.layout().layout, "wide");
    EXPECT_FLOAT_EQ(ScreenLayout::safeRect().x, 0);
    EXPECT_FLOAT_EQ(app.layout().safeArea.right, 47 / app.layout().scale);
    const Rect dice = host.shownWorld()->root().find("dice_btn")->worldRect();
    EXPECT_LE(dice.x + dice.w, app.layout().screen.x - 47 / app.layout().scale)
        << "the dice keeps clear of the notch on its new side";
    EXPECT_FALSE(app.followScreenShape()) << "nothing moved since";
}

}  // namespace
