#include "engine/scene/Frame.h"

#include <gtest/gtest.h>

#include "backends/headless/NullRenderer.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"
#include "support/ScriptedReplies.h"
#include "time/Countdown.h"
#include "timeservice/FallbackTimeGetter.h"
#include "timeservice/InProcessTimeService.h"
#include "timeservice/TimeService.h"

namespace {

// A screen and a frame drawn through a renderer, as the window runs them.
struct DrawnScreen {
    explicit DrawnScreen(HttpGetter* http = nullptr)
        : screens(time, measurer), frame(screens, *store, http) {
        screens.registerScreen("test", [] { return std::make_unique<EmptyScreen>(); });
        screens.show("test");
    }
    bool run(double seconds = 1.0 / 60) { return frame.run(seconds, {}, &renderer); }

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

// Shows in its label, each frame, what `source` holds: a countdown following the clock.
class Follower : public Component {
public:
    Follower(const int& source, Label& label) : source_(source), label_(label) {}

protected:
    void update() override { label_.setText(std::to_string(source_)); }

private:
    const int& source_;
    Label& label_;
};

// Writes a new text each frame: something moving on its own.
class Mover : public Component {
public:
    explicit Mover(Label& label) : label_(label) {}

protected:
    void update() override { label_.setText(std::to_string(++steps_)); }

private:
    Label& label_;
    int steps_ = 0;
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

// The clock's answer reaches the window as the updates that follow it: one frame draws the
// new second, and the window sleeps to the next tick instead of running a frame to see
// whether anything goes on changing.
TEST(FrameIdling, WhatOnlyFollowedAnAnswerDrawsOnce) {
    struct Case {
        const char* name;
        bool answerDrawsItself;  // the completion changes a label, not an update
        bool somethingMoves;
        bool sleeps;
    };
    for (const Case& c : {Case{"the updates follow the answer", false, false, true},
                          Case{"the answer changes the screen itself", true, false, false},
                          Case{"something moves as the answer comes", false, true, false}}) {
        SCOPED_TRACE(c.name);
        InProcessTimeService service([] { return std::int64_t{1'800'000'000'000}; });
        DrawnScreen s(&service);
        Object& root = s.screens.current()->root();
        int answered = 0;
        Label& shown = root.addChild("time_txt").addComponent<Label>("0");
        root.addChild("countdown").addComponent<Follower>(answered, shown);
        Label& other = root.addChild("other").addComponent<Label>("");
        if (c.somethingMoves) {
            Object& mover = root.addChild("mover");
            mover.addComponent<Mover>(mover.addComponent<Label>(""));
        }
        s.run();
        s.run();

        ASSERT_TRUE(service.get(std::string(TimeService::kPath), [&](const HttpResponse&) {
            answered = 1;
            if (c.answerDrawsItself) {
                other.setText("new");
            }
        }));
        EXPECT_EQ(s.frame.replyReady(), !c.somethingMoves)
            << "a reply made in the process is taken at once unless frames are drawing";
        EXPECT_DOUBLE_EQ(s.frame.idleTimeout(1.0), 0);
        EXPECT_TRUE(s.run()) << "the answer is drawn";
        EXPECT_EQ(shown.text(), "1");
        EXPECT_FALSE(s.frame.replyReady());
        EXPECT_DOUBLE_EQ(s.frame.idleTimeout(1.0), c.sleeps ? 1.0 : 0);
    }
}

// A request in flight is polled briskly only where its reply wakes nobody: the browser's
// fetch wakes the page itself, which sleeps to the next tick meanwhile.
TEST(FrameIdling, ARequestInFlightIsPolledOnlyWhenItsReplyWakesNobody) {
    for (const bool wakes : {false, true}) {
        for (const bool behindTheFallback : {false, true}) {
            SCOPED_TRACE(std::string(wakes ? "waking" : "silent") +
                         (behindTheFallback ? " behind the device clock's fallback" : ""));
            auto owned = std::make_unique<ScriptedReplies>();
            owned->wakes = wakes;
            HttpGetter* asked = owned.get();
            std::unique_ptr<HttpGetter> fallback;
            if (behindTheFallback) {
                fallback = std::make_unique<FallbackTimeGetter>(
                    std::move(owned), [] { return std::int64_t{1'800'000'000'000}; },
                    [] { return 0.0; });
                asked = fallback.get();
            }
            DrawnScreen s(asked);
            s.run();
            s.run();
            ASSERT_DOUBLE_EQ(s.frame.idleTimeout(1.0), 1.0);
            ASSERT_TRUE(asked->get(std::string(TimeService::kPath), [](const HttpResponse&) {}));
            EXPECT_DOUBLE_EQ(s.frame.idleTimeout(1.0), wakes ? 1.0 : 0.01);
        }
    }
}

// Tasks started a frame or two apart (the clock, the timers, the towns) are due a frame or
// two apart every second: a sleeping page gathers them into one wake, a little late, and
// keeps each task's own wait where nothing else is due close to it.
TEST(FrameIdling, GathersTasksDueCloseTogetherIntoOneWake) {
    struct Case {
        const char* name;
        float second;  // when the second task is due; the first at 0.25 s
        double gather;
        double sleeps;
    };
    for (const Case& c :
         {Case{"no gathering", 0.27f, 0, 0.25}, Case{"a frame apart", 0.27f, 0.1, 0.27},
          Case{"too far apart", 0.40f, 0.1, 0.25},
          Case{"never past the ceiling", 0.34f, 0.1, 0.3}}) {
        SCOPED_TRACE(c.name);
        DrawnScreen s;
        s.run();
        s.run();
        Object& root = s.screens.current()->root();
        int calls = 0;
        root.addChild("first").startTask(Countdown::callAfter(0.25f, [&] { ++calls; }));
        root.addChild("second").startTask(Countdown::callAfter(c.second, [&] { ++calls; }));
        s.run(0);  // draws the new objects
        s.run(0);
        const double ceiling = 0.3;
        const double sleeps = s.frame.idleTimeout(ceiling, c.gather);
        EXPECT_NEAR(sleeps, c.sleeps, 1e-6);
        s.run(sleeps);
        EXPECT_EQ(calls, std::abs(c.second - sleeps) < 1e-6 ? 2 : 1)
            << "what was gathered acts in the frame of the wake";
    }
}
