/*
 * Checks how long the frame loop may sleep: idleTimeout gives zero while a change waits to be
 * drawn or a build step is left, and otherwise the limit passed in or the shorter time to the next
 * task. Tests drive a DrawnScreen with run and ask between runs. Two runs come first, as the first
 * draws everything and only the second finds nothing changed.
 */
#include "platform/Frame.h"

#include <gtest/gtest.h>

#include "platform/Label.h"
#include "platform/headless/NullRenderer.h"
#include "support/Harness.h"
#include "time/Countdown.h"

namespace {

// A screen and a frame drawn through a renderer, as the window runs them.
struct DrawnScreen {
    DrawnScreen() : screens(time, measurer), frame(screens, *store, nullptr) {
        screens.registerScreen("test", [] { return std::make_unique<EmptyScreen>(); });
        screens.show("test");
    }
    bool run(double seconds = 1.0 / 60) { return frame.run(seconds, {}, &renderer); }

    // Members are built in the order declared, so time, measurer and store must stay above screens
    // and frame, whose constructors take them.
    GameTime time;
    FixedMeasurer measurer;
    std::unique_ptr<Store> store = Store::inMemory();
    Screens screens;
    Frame frame;
    NullRenderer renderer;
};

class StepsScreen : public ScreenBuilder {
public:
    std::size_t stepCount() const override { return 3; }
    void buildStep(std::size_t, World&) override {}
};

}  // namespace

TEST(FrameIdling, SleepsOnlyOnceAFrameChangedNothing) {
    DrawnScreen s;
    EXPECT_TRUE(s.run()) << "the first frame draws everything";
    EXPECT_DOUBLE_EQ(s.frame.idleTimeout(1.0), 0) << "right after a change, keep going";
    EXPECT_FALSE(s.run());
    EXPECT_DOUBLE_EQ(s.frame.idleTimeout(1.0), 1.0);

    Label& label = s.screens.current()->root().addChild("l").addComponent<Label>("a");
    EXPECT_DOUBLE_EQ(s.frame.idleTimeout(1.0), 0) << "a change waits to be drawn";
    EXPECT_TRUE(s.run());
    EXPECT_FALSE(s.run());
    label.setText("a");
    EXPECT_DOUBLE_EQ(s.frame.idleTimeout(1.0), 1.0) << "the same text changes nothing";
}

TEST(FrameIdling, WakesForTheNextTimedTask) {
    DrawnScreen s;
    s.run();
    s.run();
    Object& host = s.screens.current()->root().addChild("host");
    host.startTask(Countdown::callAfter(0.25f, [] {}));
    s.run(0.05);  // draws the new object
    s.run(0.05);
    // Both runs count against the task: 0.25 less twice 0.05 leaves 0.15. At a time scale of 5
    // those 0.15 game seconds pass in 0.03 real ones.
    EXPECT_NEAR(s.frame.idleTimeout(1.0), 0.15, 1e-6);
    s.time.timeScale = 5;
    EXPECT_NEAR(s.frame.idleTimeout(1.0), 0.03, 1e-6) << "game time runs faster";
}

TEST(FrameIdling, ABackgroundBuildNeedsAFramePerStep) {
    DrawnScreen s;
    s.screens.registerScreen("next", [] { return std::make_unique<StepsScreen>(); });
    s.run();
    s.run();
    LoadOperation& load = s.screens.loadInBackground("next");
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(s.frame.idleTimeout(1.0), 0);
        s.run();
    }
    EXPECT_TRUE(load.built());
    EXPECT_FLOAT_EQ(load.progress(), 0.9f);
}
