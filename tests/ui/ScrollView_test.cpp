/*
 * Drives a scroll view through a headless harness: a fixture wires a viewport, a label and two
 * buttons, and each test resizes or fills the label and runs a frame before reading the view's
 * state. Offset, overflow and button states are checked together because they follow from content
 * height against viewport height.
 */
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include "backends/headless/NullRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"
#include "ui/UiFactory.h"

namespace {

// A 200-unit viewport holding a story label that sizes itself to its text.
struct ScrollingStory {
    ScrollingStory() {
        Object& viewport = UiFactory::makeObject(h.root(), "viewport", {0, 0, 120, 200});
        label = &UiFactory::makeLabel(viewport, "story", {10, 10, 100, 20}, "");
        label->setAutoHeight(true);
        scroll = &viewport.addComponent<ScrollView>();
        scroll->content = &label->object();
        scroll->padding = 10;
        scroll->step = 50;
        scroll->up = &UiFactory::makeButton(viewport, "up", {100, 0, 20, 20}, "▲");
        scroll->down = &UiFactory::makeButton(viewport, "down", {100, 180, 20, 20}, "▼");
        // Runs only after content and both buttons are wired, so the view's first frame finds them
        // set.
        h.frame();
    }

    Harness h;
    Label* label = nullptr;
    ScrollView* scroll = nullptr;
};

}  // namespace

TEST(ScrollView, ShortTextsShowNoButtons) {
    ScrollingStory s;
    s.label->setText("short");
    s.h.frame();
    EXPECT_FALSE(s.scroll->up->object().active());
    EXPECT_FALSE(s.scroll->down->object().active());
    EXPECT_FLOAT_EQ(s.scroll->overflow(), 0);
}

TEST(ScrollView, ALongTextScrollsToItsEndAndNoFurther) {
    ScrollingStory s;
    // The harness's measurer makes every text one line of fontSize high: grow it by hand.
    s.label->object().setSize({100, 500});
    s.h.frame();
    ASSERT_TRUE(s.scroll->down->object().active());
    EXPECT_FLOAT_EQ(s.scroll->overflow(), 320);  // 500 + 2 x 10 - 200
    EXPECT_FALSE(s.scroll->up->interactable());
    // One press moves the content up by step, from y 10 to -40.
    EXPECT_TRUE(s.scroll->down->press());
    EXPECT_FLOAT_EQ(s.label->object().position().y, 10 - 50);
    // With the press above, eleven steps of 50 would reach 550; the seventh already stops at 320
    // rather than 350.
    for (int i = 0; i < 10; ++i) {
        s.scroll->down->press();
    }
    EXPECT_FLOAT_EQ(s.scroll->offset(), 320);
    EXPECT_FALSE(s.scroll->down->interactable());
    EXPECT_TRUE(s.scroll->up->interactable());
}

TEST(ScrollView, ANewStoryStartsAtTheTop) {
    ScrollingStory s;
    s.label->object().setSize({100, 500});
    s.h.frame();
    s.scroll->scrollBy(200);
    // At height 450 the overflow is still 270, so an old offset of 200 would fit; reading 0 shows
    // a reset, not clamping.
    s.label->object().setSize({100, 450});
    s.h.frame();
    EXPECT_FLOAT_EQ(s.scroll->offset(), 0);
    EXPECT_FLOAT_EQ(s.label->object().position().y, 10);
}

TEST(ScrollView, ItsObjectClipsWhatItScrolls) {
    ScrollingStory s;
    NullRenderer renderer;
    s.h.world().render(renderer, {});
    EXPECT_TRUE(s.h.root().find("viewport")->clipsChildren());
    EXPECT_EQ(renderer.clips(), 1u);
}
