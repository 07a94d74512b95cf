/*
 * Checks the width and height estimated for a text from its style and the width it may fill. The
 * expected sizes are worked out by hand: a Chinese character is as wide as the font size, a digit
 * 0.55 of it, and each line is as high as the font size times the line spacing.
 */
#include "engine/text/EstimateTextMeasurer.h"

#include <gtest/gtest.h>

namespace {

TEST(EstimateTextMeasurer, ChineseIsFullWidthAsciiAboutHalf) {
    TextStyle style;
    style.fontSize = 20;
    style.lineSpacing = 1.25f;
    // The tags add no width, and a width of 0 sets no limit, so everything stays on one line.
    const Vec2 size = EstimateTextMeasurer().measure("金币<color=#f9ee39>10</color>", style, 0);
    EXPECT_FLOAT_EQ(size.x, 20 + 20 + 11 + 11);
    EXPECT_FLOAT_EQ(size.y, 25);
}

TEST(EstimateTextMeasurer, WrapsOnlyWhenTheStyleWraps) {
    TextStyle style;
    style.fontSize = 20;
    style.lineSpacing = 1.5f;
    const EstimateTextMeasurer measurer;
    // Two characters of 20 fit into 40, so five need three lines of 20 * 1.5 = 30.
    EXPECT_FLOAT_EQ(measurer.measure("一二三四五", style, 40).y, 3 * 30);
    style.wrap = false;
    EXPECT_FLOAT_EQ(measurer.measure("一二三四五", style, 40).y, 30);
}

// Sizes are kept per text: the same text in another size, width or spacing is measured for
// what it is, again after the kept sizes were dropped.
TEST(EstimateTextMeasurer, AKeptSizeIsOnlyThatOfItsTextStyleAndWidth) {
    TextStyle style;
    style.fontSize = 20;
    style.lineSpacing = 1.5f;
    const EstimateTextMeasurer measurer;
    struct Case {
        float fontSize;
        float lineSpacing;
        float width;
        Vec2 size;
    };
    // At size 10 four characters fit into 40, giving two lines of 15. The last case repeats the
    // first after the others changed each input.
    const Case cases[] = {{20, 1.5f, 40, {40, 90}},
                          {20, 1.5f, 60, {60, 60}},
                          {10, 1.5f, 40, {40, 30}},
                          {20, 1.0f, 40, {40, 60}},
                          {20, 1.5f, 40, {40, 90}}};
    for (int round = 0; round < 2; ++round) {
        for (const Case& example : cases) {
            style.fontSize = example.fontSize;
            style.lineSpacing = example.lineSpacing;
            const Vec2 size = measurer.measure("一二三四五", style, example.width);
            EXPECT_FLOAT_EQ(size.x, example.size.x) << example.fontSize << " " << example.width;
            EXPECT_FLOAT_EQ(size.y, example.size.y) << example.fontSize << " " << example.width;
        }
        // Measures one more distinct text than kMostTextsKept, to go past the limit before the
        // next round.
        for (std::size_t i = 0; i <= EstimateTextMeasurer::kMostTextsKept; ++i) {
            measurer.measure(std::to_string(i), style, 0);
        }
    }
}

}  // namespace
