/*
 * Counts frames to pin down when a sprite animation changes its image. The fixture puts an image
 * and an animation on one object, and run() records each picture change while stepping the
 * harness. Frame numbers start at 1, with 0 for a picture that isn't in the list.
 */
#include "ui/UiAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "support/Harness.h"

namespace {

class UiAnimationTest : public ::testing::Test {
protected:
    UiAnimationTest()
        : image(h.root().addChild("fire").addComponent<Image>("a")),
          anim(image.object().addComponent<UiAnimation>()) {
        anim.sprites = {"a", "b", "c"};
    }

    // Frame numbers (from 1) at which the shown picture changed, with the new picture.
    std::vector<std::pair<int, std::string>> run(int frames) {
        std::vector<std::pair<int, std::string>> changes;
        std::string shown = image.picture();
        for (int i = 1; i <= frames; ++i) {
            h.frame();
            if (image.picture() != shown) {
                shown = image.picture();
                changes.emplace_back(i, shown);
            }
        }
        return changes;
    }

    // Declared first because the references below are initialised from it, in declaration order.
    Harness h;
    Image& image;
    UiAnimation& anim;
};

using Changes = std::vector<std::pair<int, std::string>>;

TEST_F(UiAnimationTest, StepsEveryThirtyOneFramesAfterAFirstWaitOfThirtyTwoAndWraps) {
    // The next change would fall on frame 125, so 124 frames end just before it.
    EXPECT_EQ(run(124), (Changes{{32, "b"}, {63, "c"}, {94, "a"}}));
    EXPECT_EQ(anim.frame(), 1);
}

TEST_F(UiAnimationTest, FrameRateSetsTheStep) {
    anim.frameRate = 2;
    // A rate of 2 gives a step of 3 frames, after a first wait of 4.
    EXPECT_EQ(run(10), (Changes{{4, "b"}, {7, "c"}, {10, "a"}}));
}

TEST_F(UiAnimationTest, TakesTheImageOfItsOwnObjectWhenItStarts) {
    Image& elsewhere = h.root().addChild("other").addComponent<Image>("a");
    // Set before the first frame, so starting the animation replaces it.
    anim.image = &elsewhere;
    run(32);
    EXPECT_EQ(anim.image, &image);
    EXPECT_EQ(image.picture(), "b");
    EXPECT_EQ(elsewhere.picture(), "a");
}

TEST_F(UiAnimationTest, APictureOutsideTheListBeginsWithTheFirst) {
    image.setPicture("smoke");
    h.frame();
    EXPECT_EQ(anim.frame(), 0);
    // One frame has already run, so the change at 31 is the usual 32nd frame.
    EXPECT_EQ(run(31), (Changes{{31, "a"}}));
}

TEST_F(UiAnimationTest, SettingFrameWrapsBothWays) {
    h.frame();
    struct Case {
        std::int32_t set;
        const char* shown;
        std::int32_t frame;
    };
    for (const Case& c :
         {Case{1, "a", 1}, Case{3, "c", 3}, Case{4, "a", 1}, Case{0, "c", 3}, Case{-1, "b", 2},
          Case{-3, "c", 3}, Case{7, "a", 1}, Case{INT32_MIN, "a", 1}}) {
        anim.setFrame(c.set);
        EXPECT_EQ(image.picture(), c.shown) << c.set;
        EXPECT_EQ(anim.frame(), c.frame) << c.set;
    }
}

TEST_F(UiAnimationTest, AnEmptyListNeitherStepsNorChangesThePicture) {
    anim.sprites.clear();
    EXPECT_TRUE(run(100).empty());
    EXPECT_EQ(image.picture(), "a");
    EXPECT_EQ(anim.currentTime, 0);
    // With no sprites there is no length to wrap by, so the call must leave the picture alone.
    anim.setFrame(2);
    EXPECT_EQ(image.picture(), "a");
}

}  // namespace
