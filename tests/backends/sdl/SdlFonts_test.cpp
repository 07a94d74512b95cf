#include "backends/sdl/SdlFonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "engine/base/Log.h"
#include "shell/DataDir.h"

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

TEST_F(SdlFontsTest, EachFontFileIsOpenedOnceForEverySizeAndWeight) {
    const SdlFonts fonts;
    for (int face = 0; face < static_cast<int>(fonts.faceCount()); ++face) {
        TTF_Font* first = fonts.font(face, 17, false);
        EXPECT_EQ(fonts.font(face, 40, false), first) << "face " << face;
        EXPECT_EQ(fonts.font(face, 24, true), first) << "face " << face;
    }
}

// The pixels of a line drawn at a size and weight, row by row.
std::vector<Uint32> drawn(const SdlFonts& fonts, int pixelSize, bool bold) {
    TTF_Font* font = fonts.font(0, pixelSize, bold);
    SurfaceHandle surface(
        TTF_RenderUTF8_Blended(font, "网络时间 2026/12/25 12:34", SDL_Color{255, 255, 255, 255}));
    std::vector<Uint32> pixels;
    if (!surface) {
        return pixels;
    }
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    pixels.push_back(static_cast<Uint32>(argb->w));
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        pixels.insert(pixels.end(), row, row + argb->w);
    }
    return pixels;
}

TEST_F(SdlFontsTest, ASizeSwitchedBackToDrawsAsItDidAndSizesScale) {
    const SdlFonts fonts;
    const int height17 = TTF_FontHeight(fonts.font(0, 17, false));
    const int height40 = TTF_FontHeight(fonts.font(0, 40, false));
    EXPECT_NEAR(height40, height17 * 40.0 / 17.0, 2);

    const std::vector<Uint32> regular = drawn(fonts, 17, false);
    const std::vector<Uint32> bold = drawn(fonts, 17, true);
    ASSERT_FALSE(regular.empty());
    EXPECT_NE(bold, regular) << "bold drew as regular";
    // Through other sizes and weights and back: the same pixels, as a font of its own.
    for (const int size : {12, 64, 24, 100}) {
        drawn(fonts, size, size % 2 == 0);
    }
    EXPECT_EQ(drawn(fonts, 17, false), regular);
    EXPECT_EQ(drawn(fonts, 17, true), bold);
}

// Bytes this process has read from files and sockets so far.
long long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value) {
        if (name == "rchar:") {
            return value;
        }
    }
    return -1;
}

TEST_F(SdlFontsTest, SwitchingSizesAndWeightsReadsTheFontFileNoMore) {
    const SdlFonts fonts;
    const std::pair<int, bool> inUse[] = {{17, false}, {24, true}, {40, false}, {100, false}};
    for (const auto& [size, bold] : inUse) {
        ASSERT_FALSE(drawn(fonts, size, bold).empty());
    }
    // As a waiting window redraws its clock and its timers, each at its own size.
    const long long before = bytesRead();
    for (int second = 0; second < 20; ++second) {
        for (const auto& [size, bold] : inUse) {
            drawn(fonts, size, bold);
        }
    }
    ASSERT_GE(before, 0);
    // Reading /proc/self/io is itself about a hundred bytes; one glyph's outline would be
    // more than that again, and the twenty seconds read 47 MB when every switch reloaded.
    EXPECT_LT(bytesRead() - before, 1024);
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
    EXPECT_EQ(TTF_GlyphIsProvided32(text, U'龘'), 0);
    // Cut or whole, a glyph advances the same: layouts do not move.
    const SdlFonts whole;
    for (const char32_t shown : {U'勇', U'，', U'A', U'7'}) {
        EXPECT_FLOAT_EQ(cut.advance(shown, 20, false), whole.advance(shown, 20, false));
    }
}

}  // namespace
