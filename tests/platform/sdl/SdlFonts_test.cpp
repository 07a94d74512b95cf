/*
 * Checks which face serves a character, how glyph sizes scale, and what is logged when a font or
 * glyph cannot be had. Tests ask SdlFonts for a face by code point and for the font of that face
 * at a size, then let SDL_ttf confirm that the font holds the glyph. Those about logging collect
 * lines through a sink, which must be set before the fonts are built, because a bad setting is
 * reported during construction.
 */
#include "platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/DataDir.h"
#include "platform/Log.h"

namespace {

class SdlFontsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    // SDL_ttf wants its fonts closed before it is shut down; the SdlFonts objects are locals of
    // the test bodies, so they are gone by now.
    void TearDown() override { TTF_Quit(); }
};

TEST_F(SdlFontsTest, EveryGlyphComesFromAFontThatHasIt) {
    const SdlFonts fonts;
    for (const char32_t codePoint : {U'一', U'A', U'，', U'。', U'⚀', U'⚅', U'🏰'}) {
        TTF_Font* font = fonts.font(fonts.face(codePoint), 20, false);
        ASSERT_NE(font, nullptr);
        // The call returns the glyph's index in the font, and zero means the font lacks it.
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

TEST_F(SdlFontsTest, MetricsScaleWithTheSizeAlone) {
    const SdlFonts fonts;
    // A Chinese character is about as wide as the text size, so 20 at size 20 and twice that at
    // 40.
    EXPECT_NEAR(fonts.advance(U'一', 20, false), 20, 0.5);
    EXPECT_FLOAT_EQ(fonts.advance(U'一', 40, false), 2 * fonts.advance(U'一', 20, false));
    EXPECT_FLOAT_EQ(fonts.advance(U'a', 33, true), fonts.advance(U'a', 33, false));
    // The emoji font has one bitmap size; its glyphs are scaled to the text.
    const float emoji = fonts.advance(U'🏰', 20, false);
    EXPECT_GT(emoji, 16);
    EXPECT_LT(emoji, 30);
    // The emoji bitmap is stretched to fit, so its factor doubles from size 20 to 40, while the
    // Chinese face keeps a factor of 1.
    EXPECT_FLOAT_EQ(fonts.glyphScale(fonts.face(U'🏰'), 40),
                    2 * fonts.glyphScale(fonts.face(U'🏰'), 20));
    EXPECT_FLOAT_EQ(fonts.glyphScale(fonts.face(U'一'), 40), 1);
}

TEST_F(SdlFontsTest, ASetFileThatIsNoFontIsLoggedAndLookedUp) {
    // The process id keeps test runs at the same time from sharing the file.
    const std::filesystem::path notAFont =
        std::filesystem::temp_directory_path() /
        ("herodice-fonts-test-not-a-font-" + std::to_string(::getpid()) + ".ttf");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // fonts look at it.
    std::ofstream(notAFont) << "plain text";
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    const SdlFonts fonts({notAFont.string(), "", ""});
    // The sink holds a reference to the local lines, so it is taken away before they go out of
    // scope. The file is likewise removed before the assertions, which may leave the test early.
    Log::setSink({});
    std::filesystem::remove(notAFont);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a font"), std::string::npos) << lines[0];
    EXPECT_NE(TTF_GlyphIsProvided32(fonts.font(0, 20, false), U'一'), 0);
}

TEST_F(SdlFontsTest, ASettingThatIsNoFileNamesAFamilyForFontconfig) {
    // DejaVu Sans first: the dice faces come from the first face, the Chinese still from
    // the CJK font found by its family.
    const SdlFonts named({"DejaVu Sans", "", ""});
    EXPECT_EQ(named.face(U'⚀'), 0);
    EXPECT_EQ(named.face(U'A'), 0);

    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    const SdlFonts unknown({"No Such Family Anywhere", "", ""});
    Log::setSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("No Such Family Anywhere"), std::string::npos) << lines[0];
    EXPECT_NE(TTF_GlyphIsProvided32(unknown.font(0, 20, false), U'一'), 0);
}

TEST_F(SdlFontsTest, AGlyphNoFontHasIsLoggedOnceByItsCodePoint) {
    const SdlFonts fonts;
    std::vector<std::string> lines;
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    // This code point lies in a private use area, where ordinary fonts have no glyph. The face
    // falls back to 0, and asking for the advance of the same character adds no second line.
    const int face = fonts.face(U'\U0010FFFD');
    fonts.advance(U'\U0010FFFD', 20, false);
    fonts.face(U'一');
    Log::setSink({});
    EXPECT_EQ(face, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("U+10FFFD"), std::string::npos) << lines[0];
}

// The build cuts the game's text font beside the binary; opened by file it has the game's
// own characters and not the rest of the 65,000 of Noto Sans CJK SC.
TEST_F(SdlFontsTest, TheGamesOwnFontHoldsItsTextAndNothingElse) {
    const std::filesystem::path fonts = DataDir::builtForExecutable(HERODICE_BINARY, "fonts");
    const std::filesystem::path own = fonts / "herodice-sc.otf";
    ASSERT_TRUE(std::filesystem::is_regular_file(own)) << own;
    const SdlFonts cut({own.string(), "", ""});
    TTF_Font* text = cut.font(0, 20, false);
    ASSERT_NE(text, nullptr);
    for (const char32_t shown : {U'勇', U'者', U'骰', U'子', U'金', U'币', U'，', U'A', U'7'}) {
        EXPECT_NE(TTF_GlyphIsProvided32(text, shown), 0) << static_cast<unsigned>(shown);
    }
    // A rare character stands for those the cut leaves out.
    EXPECT_EQ(TTF_GlyphIsProvided32(text, U'龘'), 0);
    // Cut or whole, a glyph advances the same: layouts do not move.
    const SdlFonts whole;
    for (const char32_t shown : {U'勇', U'，', U'A', U'7'}) {
        EXPECT_FLOAT_EQ(cut.advance(shown, 20, false), whole.advance(shown, 20, false));
    }
}

}  // namespace
