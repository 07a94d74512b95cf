/*
 * Checks that OnEvent turns changes of an observed object's active flag into onActive and
 * onDeactivate events. The fixture records each event as a word in one list, so a test compares
 * both the kind and the order of what was raised. Changes are noticed when a frame runs, so every
 * test steps the harness between changing a flag and expecting an event.
 */
#include "ui/OnEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Harness.h"

namespace {

class OnEventTest : public ::testing::Test {
protected:
    OnEventTest()
        : panel(h.root().addChild("panel")),
          watcher(h.root().addChild("watcher").addComponent<OnEvent>()) {
        watcher.observeObject = &panel;
        watcher.onActive.add([this] { raised.push_back("active"); });
        watcher.onDeactivate.add([this] { raised.push_back("deactive"); });
    }

    // Declared first because panel and watcher are references into the scene it owns.
    Harness h;
    Object& panel;
    OnEvent& watcher;
    std::vector<std::string> raised;
};

using Raised = std::vector<std::string>;

TEST_F(OnEventTest, ShownAtStartRaisesActiveOnTheFirstFrame) {
    EXPECT_TRUE(raised.empty());
    h.frame();
    EXPECT_EQ(raised, Raised{"active"});
    // Further frames with the flag unchanged must add nothing.
    h.frames(5);
    EXPECT_EQ(raised, Raised{"active"});
}

TEST_F(OnEventTest, HiddenAtStartRaisesNothingUntilShownThenFollowsEachChange) {
    panel.setActive(false);
    h.frames(5);
    EXPECT_TRUE(raised.empty());

    panel.setActive(true);
    EXPECT_TRUE(raised.empty()) << "noticed by the next frame, not at once";
    h.frame();
    EXPECT_EQ(raised, Raised{"active"});

    panel.setActive(false);
    h.frames(3);
    EXPECT_EQ(raised, (Raised{"active", "deactive"}));
    EXPECT_FALSE(watcher.wasActive);
}

TEST_F(OnEventTest, AFlickerBetweenTwoFramesIsNotSeen) {
    // Uses up the starting "active", so the watcher already remembers the panel as shown when the
    // flicker comes.
    h.frame();
    panel.setActive(false);
    panel.setActive(true);
    h.frames(2);
    EXPECT_EQ(raised, Raised{"active"});
}

// The inner object's own flag stays true while its holder is off, so "active" is expected although
// the object is not active in the hierarchy.
TEST_F(OnEventTest, WatchesTheObjectsOwnFlagNotItsAncestors) {
    Object& holder = h.root().addChild("holder");
    Object& inner = holder.addChild("inner");
    holder.setActive(false);
    // Switched before the first frame, so the panel is never the object compared.
    watcher.observeObject = &inner;
    h.frame();
    EXPECT_FALSE(inner.activeInHierarchy());
    EXPECT_EQ(raised, Raised{"active"});
    holder.setActive(true);
    holder.setActive(false);
    h.frames(2);
    EXPECT_EQ(raised, Raised{"active"});
}

}  // namespace
