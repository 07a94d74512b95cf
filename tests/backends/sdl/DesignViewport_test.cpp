/*
 * Checks that a design area is fitted into a window with one scale for both axes, the smaller of
 * the width and height ratios, and that the space left over is split evenly into two bands. Points
 * and rectangles are then converted with that scale and offset.
 */
#include "backends/sdl/DesignViewport.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int width;
    int height;
    float scale;
    float offsetX;
    float offsetY;
};

class DesignViewportFit : public testing::TestWithParam<FitCase> {};

TEST_P(DesignViewportFit, ScalesUniformlyAndCentres) {
    const FitCase& c = GetParam();
    const DesignViewport viewport = DesignViewport::fit(c.width, c.height);
    EXPECT_FLOAT_EQ(viewport.scale(), c.scale);
    EXPECT_FLOAT_EQ(viewport.offset().x, c.offsetX);
    EXPECT_FLOAT_EQ(viewport.offset().y, c.offsetY);
}

// With the default 960 by 640 design, a 480x480 window has ratios 0.5 and 0.75; 0.5 wins, the
// design becomes 320 high, and (480 - 320) / 2 = 80 is left above it.
INSTANTIATE_TEST_SUITE_P(Windows, DesignViewportFit,
                         testing::Values(FitCase{960, 640, 1, 0, 0}, FitCase{1920, 1280, 2, 0, 0},
                                         FitCase{1200, 640, 1, 120, 0}, FitCase{960, 800, 1, 0, 80},
                                         FitCase{480, 480, 0.5f, 0, 80},
                                         FitCase{2880, 1280, 2, 480, 0}),
                         [](const auto& info) {
                             // The size names the test, so two rows may not share one.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// An upright design fills an upright window of its shape with no bands.
TEST(DesignViewport, AnUprightDesignFillsAnUprightWindow) {
    const DesignViewport viewport = DesignViewport::fit(390, 844, {480, 844 / 0.8125f});
    EXPECT_FLOAT_EQ(viewport.scale(), 0.8125f);
    EXPECT_NEAR(viewport.offset().x, 0, 0.001);
    EXPECT_NEAR(viewport.offset().y, 0, 0.001);
    // Here the height limits: 1024 / 1000 = 1.024 is less than 768 / 480 = 1.6.
    const DesignViewport squat = DesignViewport::fit(768, 1024, {480, 1000});
    EXPECT_FLOAT_EQ(squat.scale(), 1.024f);
    EXPECT_FLOAT_EQ(squat.offset().x, (768 - 480 * 1.024f) / 2);
}

TEST(DesignViewport, PixelsAndDesignUnitsConvertBothWays) {
    const DesignViewport viewport =
        DesignViewport::fit(1920, 1080);  // scale 1.6875, bars left and right
    const Vec2 pixels = viewport.toPixels(Vec2{100, 200});
    EXPECT_FLOAT_EQ(pixels.x, 150 + 100 * 1.6875f);
    EXPECT_FLOAT_EQ(pixels.y, 200 * 1.6875f);
    const Vec2 back = viewport.toDesign(pixels);
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, 200);

    // A position takes scale and offset, a size the scale alone.
    const Rect rect = viewport.toPixels(Rect{10, 20, 30, 40});
    EXPECT_FLOAT_EQ(rect.x, 150 + 10 * 1.6875f);
    EXPECT_FLOAT_EQ(rect.w, 30 * 1.6875f);
    EXPECT_FLOAT_EQ(rect.h, 40 * 1.6875f);
}

}  // namespace
