/*
 * Steps a Harness by hand and checks on which frame a countdown acts. The first tests start the
 * tasks made by callRepeatedly, callAfter and callEvery on a host object, whose state decides
 * whether they go on. The others use Countdown as a component and check the order of its events,
 * its restarts and the seconds it writes to a label. A frame without a given length is a sixtieth
 * of a second.
 */
#include "time/Countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Label.h"
#include "support/Harness.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Recorder {
    std::vector<std::string> events;
    // The callbacks keep this recorder's address, so it must not move or be destroyed while the
    // countdown can still raise an event.
    void attach(Countdown& countdown) {
        countdown.onAwake.add([this] { events.push_back("awake"); });
        countdown.onEnabled.add([this] { events.push_back("enable"); });
        countdown.onUpdate.add([this] { events.push_back("update"); });
        countdown.onDisabled.add([this] { events.push_back("disable"); });
        countdown.onTimeout.add([this] { events.push_back("timeout"); });
    }
};

}  // namespace

TEST(callRepeatedly, CountsDownAndClosesOnTheFrameAfterTheLastCall) {
    Harness h;
    Object& host = h.root().addChild("host");
    std::vector<int> calls;
    std::vector<std::uint64_t> callFrames;
    std::uint64_t closedAt = 0;
    host.startTask(Countdown::callRepeatedly(
        0.01f, 60,
        [&](int n) {
            calls.push_back(n);
            callFrames.push_back(h.time().frame);
        },
        [&] { closedAt = h.time().frame; }));
    // Starting the task makes no call yet: the first falls on the next frame, started + 1. The
    // delay of 0.01 s is shorter than a frame, so each frame makes one call, counting from 60 down
    // to 1, and closing comes at started + 61.
    const std::uint64_t started = h.time().frame;
    h.frames(70);
    ASSERT_EQ(calls.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(calls[i], 60 - i);
        EXPECT_EQ(callFrames[i], started + 1 + i) << "one call per frame at 60 fps";
    }
    EXPECT_EQ(closedAt, callFrames.back() + 1);
}

TEST(callRepeatedly, TableOfSmallCounts) {
    struct Case {
        int times;
        std::size_t expectedCalls;
        std::uint64_t closingFrame;  // frames after the start
    };
    // Zero and negative counts skip the calls but still close, on the first frame. Three calls
    // take frames 1 to 3 and close on frame 4.
    for (const Case& c : {Case{0, 0, 1}, Case{-4, 0, 1}, Case{1, 1, 2}, Case{3, 3, 4}}) {
        Harness h;
        Object& host = h.root().addChild("host");
        std::vector<int> calls;
        std::uint64_t closedAt = 0;
        const std::uint64_t started = h.time().frame;
        host.startTask(Countdown::callRepeatedly(
            0.01f, c.times, [&](int n) { calls.push_back(n); },
            [&] { closedAt = h.time().frame; }));
        h.frames(10);
        EXPECT_EQ(calls.size(), c.expectedCalls) << "times " << c.times;
        EXPECT_EQ(closedAt - started, c.closingFrame) << "times " << c.times;
    }
}

TEST(callRepeatedly, WithoutClosingCallbackJustEnds) {
    Harness h;
    Object& host = h.root().addChild("host");
    int calls = 0;
    host.startTask(Countdown::callRepeatedly(
        0.01f, 2, [&](int) { ++calls; }, nullptr));
    h.frames(5);
    EXPECT_EQ(calls, 2);
    // A finished task leaves its host's list instead of staying there idle.
    EXPECT_EQ(host.taskCount(), 0u);
}

TEST(callAfter, ZeroDelayRunsOnTheNextFrame) {
    Harness h;
    Object& host = h.root().addChild("host");
    int calls = 0;
    host.startTask(Countdown::callAfter(0, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    h.frame();
    EXPECT_EQ(calls, 1);
    h.frames(3);
    EXPECT_EQ(calls, 1);
}

TEST(callAfter, PassesItsParameter) {
    Harness h;
    Object& host = h.root().addChild("host");
    std::string got;
    host.startTask(Countdown::callAfter<std::string>(
        0.5f, [&](std::string value) { got = value; }, "宝箱"));
    // Half a second is 30 frames, so 29 must not be enough and the next one must.
    h.frames(29);
    EXPECT_EQ(got, "");
    h.frame();
    EXPECT_EQ(got, "宝箱");
}

TEST(callEvery, FirstCallAfterOneDelayThenEveryDelayUntilHidden) {
    Harness h;
    Object& host = h.root().addChild("host");
    int calls = 0;
    host.startTask(Countdown::callEvery(1, [&] { ++calls; }));
    // One second is 60 frames: nothing after 59, the first call on the 60th, and two more in the
    // next 120.
    h.frames(59);
    EXPECT_EQ(calls, 0);
    h.frame();
    EXPECT_EQ(calls, 1);
    h.frames(120);
    EXPECT_EQ(calls, 3);
    // Hiding the host ends the task for good: 120 frames after it is shown again, which would have
    // made two calls, the count is still 3.
    host.setActive(false);
    h.frames(120);
    host.setActive(true);
    h.frames(120);
    EXPECT_EQ(calls, 3);
}

TEST(callAfter, StopsWhenItsHostIsDestroyed) {
    Harness h;
    Object& host = h.root().addChild("host");
    int calls = 0;
    host.startTask(Countdown::callAfter(0.1f, [&] { ++calls; }));
    // Destroyed before any frame has run; the delay is 6 frames, so 20 would show a call that
    // still came.
    host.destroy();
    h.frames(20);
    EXPECT_EQ(calls, 0);
}

TEST(Countdown, FirstActivationRaisesEnableTwiceAndExpiresInOrder) {
    Recorder recorder;  // outlives the screen, which disables the countdown last
    Harness h;
    Object& object = h.root().addChild("countdown");
    // The component is added while its object is inactive, so "awake" waits for the activation and
    // the recorder is attached in time to note it.
    object.setActive(false);
    Countdown& countdown = object.addComponent<Countdown>();
    recorder.attach(countdown);
    countdown.setTimeBeforeDisable(0.5f);
    object.setActive(true);
    h.frame(0.25);  // secondsLeft 0.25
    h.frame(0.25);  // exactly 0: not yet
    EXPECT_TRUE(countdown.enabled());
    // The time left is now -0.25. A countdown expires below zero, not at it, so 0.5 s takes three
    // updates of 0.25. The fourth frame shows that nothing more is raised.
    h.frame(0.25);
    EXPECT_FALSE(countdown.enabled());
    h.frame(0.25);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"awake", "enable", "enable", "update", "update", "update",
                                        "disable", "timeout"}));
}

TEST(Countdown, ZeroLengthExpiresOnTheFirstUpdate) {
    Recorder recorder;  // outlives the screen, which disables the countdown last
    Harness h;
    Object& object = h.root().addChild("countdown");
    Countdown& countdown = object.addComponent<Countdown>();
    countdown.setTimeBeforeDisable(0);
    // Turned off before the recorder is attached, so the events of the first start are not in the
    // list and it begins with turning on again.
    countdown.setEnabled(false);
    recorder.attach(countdown);
    countdown.setEnabled(true);
    h.frame();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"enable", "enable", "update", "disable", "timeout"}));
}

TEST(Countdown, NewLengthRestartsARunningCountdown) {
    Harness h;
    Object& object = h.root().addChild("message");
    Countdown& countdown = object.addComponent<Countdown>();  // 1 s
    int timeouts = 0;
    countdown.onTimeout.add([&] { ++timeouts; });
    h.frame(0.5);
    countdown.setTimeBeforeDisable(2);
    h.frames(7, 0.25);  // 1.75 s since the restart
    EXPECT_EQ(timeouts, 0);
    // The first of these frames reaches exactly 2 s, which is not yet past the end; the second, at
    // 2.25 s, raises the timeout.
    h.frames(2, 0.25);
    EXPECT_EQ(timeouts, 1);
}

TEST(Countdown, ReenablingHalfwayStartsFromTheFullLength) {
    Harness h;
    Object& object = h.root().addChild("c");
    Countdown& countdown = object.addComponent<Countdown>();
    h.frame(0.5);
    countdown.setEnabled(false);
    // Turning it on again sets the full second; resuming would have left 0.5.
    countdown.setEnabled(true);
    EXPECT_FLOAT_EQ(countdown.secondsLeft, 1.0f);
}

TEST(Countdown, SetTextWritesWholeSecondsUnlessTheLabelReadsEnd) {
    Harness h;
    Object& object = h.root().addChild("c");
    Countdown& countdown = object.addComponent<Countdown>();
    Label& label = h.root().addChild("seconds").addComponent<Label>();
    struct Case {
        float timer;
        const char* shown;
    };
    // The fraction is cut off, not rounded, so 2.7 shows 2. Below zero the label shows a plain 0
    // with no minus sign.
    for (const Case& c : {Case{2.7f, "2"}, Case{0.4f, "0"}, Case{-0.3f, "0"}}) {
        countdown.secondsLeft = c.timer;
        countdown.setText(label);
        EXPECT_EQ(label.text(), c.shown);
    }
    // setText also keeps the label it was given.
    EXPECT_EQ(countdown.text, &label);
    label.setText("End");
    // Without the word "End" in the label this would write "5".
    countdown.secondsLeft = 5;
    countdown.setText(label);
    EXPECT_EQ(label.text(), "End");
}
