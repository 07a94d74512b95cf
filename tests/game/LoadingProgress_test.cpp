/*
 * Runs a LoadingProgress component frame by frame and checks that its bar climbs at its own speed,
 * does not run ahead of a slow load, and lets the next screen take over once full. A "game" screen
 * with a chosen number of empty steps sets how long the load takes. The load exists only after the
 * first frame, so the tests run one before reading its progress.
 */
#include "game/LoadingProgress.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/scene/LoadOperation.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"

namespace {

class StepsScreen : public ScreenBuilder {
public:
    explicit StepsScreen(std::size_t steps) : steps_(steps) {}
    std::size_t stepCount() const override { return steps_; }
    void buildStep(std::size_t, World&) override {}

private:
    std::size_t steps_;
};

class LoadingProgressTest : public ::testing::Test {
protected:
    LoadingProgress& loadingScreen(std::size_t gameSteps, bool withText2) {
        // The count is captured by value because the builder is still needed after this function
        // returns, when the load begins.
        h.screens().registerScreen(
            "game", [gameSteps] { return std::make_unique<StepsScreen>(gameSteps); });
        LoadingProgress& menu = h.root().addComponent<LoadingProgress>(h.screens());
        menu.percentText = &h.root().addChild("progress_txt").addComponent<Label>("0%");
        menu.bar = &h.root().addChild("progress_fill").addComponent<Image>();
        if (withText2) {
            menu.realProgressText = &h.root().addChild("real_txt").addComponent<Label>("");
        }
        return menu;
    }

    Harness h;
};

TEST_F(LoadingProgressTest, DefaultSpeedFillsTheBarInOneThousandAndOneFrames) {
    LoadingProgress& menu = loadingScreen(0, false);
    EXPECT_EQ(menu.load, nullptr) << "the load begins when the screen starts";
    std::map<std::string, std::uint64_t> firstShown;
    for (int i = 0; i < 1000; ++i) {
        h.frame();
        // emplace() keeps the first entry for a key, so each text maps to the frame that first
        // showed it: ten frames of 0.001 make 0.01, hence "1%" at frame 10.
        firstShown.emplace(menu.percentText->text(), h.time().frame);
    }
    ASSERT_NE(menu.load, nullptr);
    EXPECT_EQ(firstShown["0%"], 1u);
    EXPECT_EQ(firstShown["1%"], 10u);
    EXPECT_EQ(firstShown["10%"], 100u);
    EXPECT_FLOAT_EQ(menu.bar->fillAmount(), menu.shownProgress);
    // A thousand float additions of 0.001 end just short of 1, so the bar needs one more frame
    // before the switch.
    EXPECT_LT(menu.shownProgress, 1.0f);
    EXPECT_FALSE(menu.load->allowSceneActivation);
    EXPECT_EQ(h.screens().current()->name(), "test");

    h.frame();  // frame 1001: full, released, switched at its boundary
    EXPECT_EQ(h.screens().current()->name(), "game");
}

TEST_F(LoadingProgressTest,
       RealProgressLabelReadsFullFromTheFirstFrameTheLoadReportsNinetyPercent) {
    LoadingProgress& menu = loadingScreen(2, true);
    h.frame();  // nothing built yet
    EXPECT_EQ(menu.realProgressText->text(), "0%");
    EXPECT_EQ(menu.percentText->text(), "0%");
    EXPECT_FLOAT_EQ(menu.shownProgress, 0) << "never ahead of the real progress";
    std::uint64_t full = 0;
    while (full == 0 && h.time().frame < 10) {
        // What the next frame's update will read: pieces are built at frame boundaries.
        const float reported = menu.load->progress();
        h.frame();
        if (menu.realProgressText->text() == "100%") {
            full = h.time().frame;
            // Each of the two steps is worth 0.45, so frames 1, 2 and 3 read 0, 0.45 and 0.9, and
            // the label shows 0.9 as full.
            EXPECT_FLOAT_EQ(reported, 0.9f);
        } else {
            EXPECT_LT(reported, 0.9f);
        }
    }
    EXPECT_EQ(full, 3u) << "two steps built at the boundaries of frames 1 and 2";
}

TEST_F(LoadingProgressTest, ReleasesTheSwitchWhateverTheGameScreensStepCount) {
    for (std::size_t steps = 0; steps <= 12; ++steps) {
        Harness run;
        run.screens().registerScreen("game",
                                     [steps] { return std::make_unique<StepsScreen>(steps); });
        LoadingProgress& menu = run.root().addComponent<LoadingProgress>(run.screens());
        menu.percentText = &run.root().addChild("progress_txt").addComponent<Label>("0%");
        menu.bar = &run.root().addChild("progress_fill").addComponent<Image>();
        menu.speed = 0.05f;
        // At 0.05 a frame the bar needs about 20 frames, so the limit of 100 only matters if the
        // switch never comes.
        for (int i = 0; i < 100 && run.screens().current()->name() == "test"; ++i) {
            run.frame();
        }
        EXPECT_EQ(run.screens().current()->name(), "game") << steps << " steps";
    }
}

TEST_F(LoadingProgressTest, DisplayedProgressTrailsASlowLoad) {
    // 0.9 / 2000 per frame is slower than the bar's own step of 0.001.
    LoadingProgress& menu = loadingScreen(2000, true);
    for (int i = 0; i < 600; ++i) {
        h.frame();
        const float real = menu.load->progress();
        ASSERT_LE(menu.shownProgress, real + menu.speed) << "frame " << h.time().frame;
    }
    // 600 frames load about 600 x 0.00045 = 0.27, while the bar at its own speed would have
    // reached 0.6.
    EXPECT_GT(menu.shownProgress, 0.2f);
    EXPECT_FALSE(menu.load->allowSceneActivation);
}

TEST_F(LoadingProgressTest, FasterSpeedReleasesSooner) {
    LoadingProgress& menu = loadingScreen(0, false);
    menu.speed = 0.25f;
    // 0.25 adds up exactly in a float, so the fourth frame reaches 1 without the extra frame the
    // default speed needs.
    h.frames(3);
    EXPECT_EQ(menu.percentText->text(), "75%");
    EXPECT_FALSE(menu.load->allowSceneActivation);
    h.frame();
    EXPECT_EQ(h.screens().current()->name(), "game");
}

}  // namespace
