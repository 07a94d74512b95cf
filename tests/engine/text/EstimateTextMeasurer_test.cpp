#include "engine/text/EstimateTextMeasurer.h"

#include <gtest/gtest.h>

namespace {

TEST(EstimateTextMeasurer, ChineseIsFullWidthAsciiAboutHalf) {
    TextStyle style;
    style.fontSize = 20;
    style.lineSpacing = 1.25f;
    const Vec2 size = EstimateTextMeasurer().measure("金币<color=#f9ee39>10</color>", style, 0);
    EXPECT_FLOAT_EQ(size.x, 20 + 20 + 11 + 11);
    EXPECT_FLOAT_EQ(size.y, 25);
}

TEST(EstimateTextMeasurer, WrapsOnlyWhenTheStyleWraps) {
    TextStyle style;
    style.fontSize = 20;
    style.lineSpacing = 1.5f;
    const EstimateTextMeasurer measurer;
    EXPECT_FLOAT_EQ(measurer.measure("一二三四五", style, 40).y, 3 * 30);
    style.wrap = false;
    EXPECT_FLOAT_EQ(measurer.measure("一二三四五", style, 40).y, 30);
}

}  // namespace
