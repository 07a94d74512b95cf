#include "platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"

namespace {

class SdlFontsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(SdlFontsTest, EveryGlyphComesFromAFontThatHasIt) {
    const SdlFonts fonts;
    for (const char32_t codePoint : {U'一', U'A', U'，', U'。', U'⚀', U'⚅', U'🏰'}) {
        TTF_Font* font = fonts.font(fonts.face(codePoint), 20, false);
        ASSERT_NE(font, nullptr);
        EXPECT_NE(TTF_GlyphIsProvided32(font, codePoint), 0)
            << "U+" << std::hex << static_cast<unsigned>(codePoint);
    }
}

TEST_F(SdlFontsTest, ChineseComesFirstThenSymbolsThenEmoji) {
    const SdlFonts fonts;
    ASSERT_EQ(fonts.faceCount(), 3u);
    EXPECT_EQ(fonts.face(U'一'), 0);
    EXPECT_EQ(fonts.face(U'A'), 0);
    EXPECT_EQ(fonts.face(U'⚀'), 1);
    EXPECT_EQ(fonts.face(U'🏰'), 2);
}

TEST_F(SdlFontsTest, ACharacterNoFontHasIsCountedAndLoggedOnce) {
    const SdlFonts fonts;
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(fonts.face(U'一'), 0);
    EXPECT_EQ(fonts.face(U'\U0010FFFD'), 0);
    EXPECT_EQ(fonts.face(U'\U0010FFFD'), 0);
    Log::setSink({});
    EXPECT_EQ(fonts.missingGlyphs(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("U+10FFFD"), std::string::npos) << lines[0];
}

TEST_F(SdlFontsTest, MetricsScaleWithTheSizeAlone) {
    const SdlFonts fonts;
    EXPECT_NEAR(fonts.advance(U'一', 20, false), 20, 0.5);
    EXPECT_FLOAT_EQ(fonts.advance(U'一', 40, false), 2 * fonts.advance(U'一', 20, false));
    EXPECT_FLOAT_EQ(fonts.advance(U'a', 33, true), fonts.advance(U'a', 33, false));
    // The emoji font has one bitmap size; its glyphs are scaled to the text.
    const float emoji = fonts.advance(U'🏰', 20, false);
    EXPECT_GT(emoji, 16);
    EXPECT_LT(emoji, 30);
    EXPECT_FLOAT_EQ(fonts.glyphScale(fonts.face(U'🏰'), 40),
                    2 * fonts.glyphScale(fonts.face(U'🏰'), 20));
    EXPECT_FLOAT_EQ(fonts.glyphScale(fonts.face(U'一'), 40), 1);
}

TEST_F(SdlFontsTest, ASetFileThatIsNoFontIsLoggedAndLookedUp) {
    const std::filesystem::path notAFont =
        std::filesystem::temp_directory_path() /
        ("herodice-fonts-test-not-a-font-" + std::to_string(::getpid()) + ".ttf");
    std::ofstream(notAFont) << "plain text";
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    const SdlFonts fonts({notAFont.string(), "", ""});
    Log::setSink({});
    std::filesystem::remove(notAFont);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a font"), std::string::npos) << lines[0];
    EXPECT_NE(TTF_GlyphIsProvided32(fonts.font(0, 20, false), U'一'), 0);
}

}  // namespace
