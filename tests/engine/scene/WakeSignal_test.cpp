#include "engine/scene/WakeSignal.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "support/Harness.h"

namespace {

// Waits on a signal as the game's timed components do: updates once, then sleeps until
// the signal wakes it. Counts the updates it gets.
class Sleeper : public Component {
public:
    explicit Sleeper(WakeSignal& signal) : signal_(&signal) {}

    int updates = 0;

protected:
    void update() override {
        ++updates;
        if (signal_ != nullptr) {
            wakeOn(*signal_);
            sleep();
        }
    }

private:
    WakeSignal* signal_;
};

}  // namespace

// Over a run of frames a sleeper updates in the first frame and then once in each frame
// after a raise, however many raises came between two frames.
TEST(WakeSignal, ASleeperUpdatesOnlyInTheFramesAfterARaise) {
    struct Case {
        const char* name;
        std::set<int> raisedBeforeFrame;
        int expectedUpdates;
    };
    const std::vector<Case> cases = {
        {"never raised", {}, 1},
        {"raised twice", {10, 50}, 3},
        {"raised every frame", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
    };
    constexpr int kFrames = 100;
    for (const Case& c : cases) {
        Harness h;
        WakeSignal signal;
        Sleeper& sleeper = h.root().addChild("sleeper").addComponent<Sleeper>(signal);
        for (int frame = 0; frame < kFrames; ++frame) {
            if (c.raisedBeforeFrame.contains(frame)) {
                signal.raise();
                signal.raise();  // a second raise before the frame wakes nothing more
            }
            h.frame();
        }
        EXPECT_EQ(sleeper.updates, c.expectedUpdates) << c.name;
        EXPECT_TRUE(sleeper.asleep()) << c.name;
    }
}

// A raise during the update pass reaches a sleeper later in tree order in the same frame,
// as polling would have; one earlier in tree order updates in the next frame.
TEST(WakeSignal, ARaiseDuringThePassWakesInTreeOrder) {
    class Raiser : public Component {
    public:
        explicit Raiser(WakeSignal& signal) : signal_(signal) {}
        bool raiseNow = false;

    protected:
        void update() override {
            if (raiseNow) {
                raiseNow = false;
                signal_.raise();
            }
        }

    private:
        WakeSignal& signal_;
    };
    Harness h;
    WakeSignal signal;
    Sleeper& before = h.root().addChild("before").addComponent<Sleeper>(signal);
    Raiser& raiser = h.root().addChild("raiser").addComponent<Raiser>(signal);
    Sleeper& after = h.root().addChild("after").addComponent<Sleeper>(signal);
    h.frame();
    raiser.raiseNow = true;
    h.frame();
    EXPECT_EQ(before.updates, 1);
    EXPECT_EQ(after.updates, 2);
    h.frame();
    EXPECT_EQ(before.updates, 2);
    EXPECT_EQ(after.updates, 2);
}

// Whichever goes first, the link goes with it: a signal that goes wakes its sleepers (what
// they waited on can no longer come), and a sleeper that goes is never woken.
TEST(WakeSignal, TheLinkEndsWithEitherSide) {
    Harness h;
    auto signal = std::make_unique<WakeSignal>();
    Sleeper& stays = h.root().addChild("stays").addComponent<Sleeper>(*signal);
    Object& goes = h.root().addChild("goes");
    goes.addComponent<Sleeper>(*signal);
    h.frame();
    ASSERT_TRUE(stays.asleep());
    goes.destroy();
    h.frame();
    signal->raise();  // would touch the destroyed sleeper if it were still linked
    h.frame();
    EXPECT_EQ(stays.updates, 2);
    signal.reset();
    EXPECT_FALSE(stays.asleep());
}

// A hidden sleeper that is woken updates once it is shown again, not before.
TEST(WakeSignal, AWokenSleeperUnderAHiddenParentWaitsToBeShown) {
    Harness h;
    WakeSignal signal;
    Object& parent = h.root().addChild("parent");
    Sleeper& sleeper = parent.addChild("sleeper").addComponent<Sleeper>(signal);
    h.frame();
    parent.setActive(false);
    signal.raise();
    h.frame();
    EXPECT_EQ(sleeper.updates, 1);
    parent.setActive(true);
    h.frame();
    EXPECT_EQ(sleeper.updates, 2);
}
