/*
 * Lays out rich text in a column 300 units wide, rasterises it and checks the height of the
 * resulting surface. Stories of numbered lines supply the input: a very long one must stop at the
 * row limit, while short ones must grow with their line count.
 */
#include "backends/sdl/SdlTextRasterizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/sdl/SdlFonts.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace {

class SdlTextRasterizerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        fonts_ = std::make_unique<SdlFonts>();
    }
    void TearDown() override {
        // Fonts are released while SDL_ttf is still running.
        fonts_.reset();
        TTF_Quit();
    }

    // The story's shape: top-aligned, wrapping text in a panel 300 units wide.
    SdlTextRasterizer::Image rasterize(const std::string& text) const {
        TextStyle style;
        style.fontSize = 16;
        style.wrap = true;
        const auto spans = RichText::parse(text, style.color);
        const TextLayout layout(spans, style, 300, *fonts_);
        return SdlTextRasterizer(*fonts_).rasterize(layout, style.fontSize, 1);
    }

    std::unique_ptr<SdlFonts> fonts_;
};

std::string storyOfLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Each line is short enough to fit the 300 units at size 16, so wrapping adds no rows.
        text += "勇者走过第" + std::to_string(i) + "个城镇\n";
    }
    return text;
}

TEST_F(SdlTextRasterizerTest, AStoryOfAnyLengthMakesABoundedSurface) {
    // 1500 lines at this size would take some 30000 rows drawn whole.
    const SdlTextRasterizer::Image image = rasterize(storyOfLines(1500));
    ASSERT_TRUE(image.surface);
    EXPECT_LE(image.surface->h, SdlTextRasterizer::kMostRows);
    EXPECT_GT(image.surface->h, SdlTextRasterizer::kMostRows - 100) << "the top is all there";
}

TEST_F(SdlTextRasterizerTest, AnOrdinaryStoryIsDrawnWhole) {
    const SdlTextRasterizer::Image few = rasterize(storyOfLines(3));
    const SdlTextRasterizer::Image more = rasterize(storyOfLines(12));
    ASSERT_TRUE(few.surface);
    ASSERT_TRUE(more.surface);
    // Twelve lines against three is a ratio of 4, or 13 to 4 if the trailing newline counts as a
    // line; both exceed 3.
    EXPECT_GT(more.surface->h, 3 * few.surface->h) << "every line of twelve is drawn";
}

}  // namespace
