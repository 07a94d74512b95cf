/*
 * Checks how tagged text is cut into lines and runs, aligned, measured and decoded from UTF-8,
 * with made-up glyph widths so that the expected numbers can be worked out by hand. layOut parses
 * the tags on the style's colour and hands the spans, the style and the box width to TextLayout.
 * linesOf then flattens the result to text, left edge and width for the tables, while the single
 * tests look into the runs for colour, weight, font and position. At the font size of 10 used here
 * an ASCII character is 5 wide and a Chinese one 10.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/text/GlyphMetrics.h"

namespace {

// Round numbers: ASCII half the font size, everything else the full size; bold ASCII a
// unit wider; the dice faces come from a second font.
class FakeMetrics : public GlyphMetrics {
public:
    float advance(char32_t codePoint, float fontSize, bool bold) const override {
        if (codePoint < 0x80) {
            return fontSize / 2 + (bold ? 1 : 0);
        }
        return fontSize;
    }
    int face(char32_t codePoint) const override {
        return codePoint >= 0x2680 && codePoint <= 0x2685 ? 1 : 0;
    }
};

constexpr Color kBase{200, 200, 200, 255};
constexpr Color kRed{0xfa, 0x45, 0x5e, 255};

TextStyle style(TextAlign align = TextAlign::Left, bool wrap = true) {
    TextStyle result;
    result.fontSize = 10;
    result.lineSpacing = 1.5f;
    result.color = kBase;
    result.align = align;
    result.wrap = wrap;
    return result;
}

TextLayout layOut(std::string_view richText, const TextStyle& textStyle, float width) {
    // Static, so the metrics outlive the layout that is returned.
    static const FakeMetrics metrics;
    const auto spans = RichText::parse(richText, textStyle.color);
    return TextLayout(spans, textStyle, width, metrics);
}

struct Line {
    std::string text;
    float x;
    float width;

    // Compares the floats exactly, which works as long as the tables keep to widths and offsets
    // that come out as whole numbers.
    bool operator==(const Line&) const = default;
};

// gtest finds this by argument-dependent lookup and prints a failed Line as text with its numbers
// instead of raw bytes.
void PrintTo(const Line& line, std::ostream* out) {
    *out << '"' << line.text << "\" x=" << line.x << " w=" << line.width;
}

std::vector<Line> linesOf(const TextLayout& layout) {
    std::vector<Line> lines;
    for (const TextLine& line : layout.lines()) {
        // An empty line has no run to take the left edge from, so it counts as 0 here, whatever
        // the alignment.
        Line flat{"", line.runs.empty() ? 0 : line.runs.front().x, line.width};
        for (const TextRun& run : line.runs) {
            flat.text += run.text;
        }
        lines.push_back(flat);
    }
    return lines;
}

struct LayoutCase {
    const char* name;
    std::string_view text;
    // 0 means no box: the text is not wrapped, and alignment goes by the widest line, so a line of
    // 10 under one of 30 starts at 20 when right aligned.
    float width;
    // The free room decides the offset: 50 - 20 leaves 30, so x is 15 centred and 30 to the right.
    // An unwrapped line of 40 in a box of 20 gets (20 - 40) / 2 = -10, not cut off at 0.
    TextAlign align;
    bool wrap;
    std::vector<Line> expected;
};

class TextLayoutLines : public testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutLines, BreaksAndAligns) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(linesOf(layOut(c.text, style(c.align, c.wrap), c.width)), c.expected);
}

// A line may be filled exactly, so three Chinese characters fit in 30. Where a break is not
// allowed the character before it moves down too: 三 would end at 30, but 。 may not start a line,
// which leaves 一二 at 20 and 三。四 at 30. A word wider than the box first moves to a fresh line and
// is then cut, so abcdefgh does not start behind ab, though its a would still fit there after the
// space.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutLines,
    testing::Values(
        LayoutCase{"ChineseBreaksBetweenAnyTwoCharacters",
                   "一二三四五六七",
                   30,
                   TextAlign::Left,
                   true,
                   {{"一二三", 0, 30}, {"四五六", 0, 30}, {"七", 0, 10}}},
        LayoutCase{
            "ExactFitStaysOnOneLine", "一二三", 30, TextAlign::Left, true, {{"一二三", 0, 30}}},
        LayoutCase{"LatinBreaksAtSpaces",
                   "ab cd ef",
                   25,
                   TextAlign::Left,
                   true,
                   {{"ab cd", 0, 25}, {"ef", 0, 10}}},
        LayoutCase{"SpacesAtABreakAreDropped",
                   "ab   cd",
                   12,
                   TextAlign::Left,
                   true,
                   {{"ab", 0, 10}, {"cd", 0, 10}}},
        LayoutCase{"LongWordBreaksAnywhere",
                   "abcdefghij",
                   20,
                   TextAlign::Left,
                   true,
                   {{"abcd", 0, 20}, {"efgh", 0, 20}, {"ij", 0, 10}}},
        LayoutCase{"LongWordStartsOnAFreshLine",
                   "ab abcdefgh",
                   20,
                   TextAlign::Left,
                   true,
                   {{"ab", 0, 10}, {"abcd", 0, 20}, {"efgh", 0, 20}}},
        LayoutCase{"NumberAfterChineseStaysWhole",
                   "金币12345",
                   40,
                   TextAlign::Left,
                   true,
                   {{"金币", 0, 20}, {"12345", 0, 25}}},
        LayoutCase{"ClosingPunctuationTakesItsCharacterAlong",
                   "一二三。四",
                   30,
                   TextAlign::Left,
                   true,
                   {{"一二", 0, 20}, {"三。四", 0, 30}}},
        LayoutCase{"LatinCommaAfterChineseStaysBehind",
                   "一二三,四",
                   30,
                   TextAlign::Left,
                   true,
                   {{"一二", 0, 20}, {"三,四", 0, 25}}},
        LayoutCase{"OpeningBracketGoesWithWhatFollows",
                   "一二（三",
                   30,
                   TextAlign::Left,
                   true,
                   {{"一二", 0, 20}, {"（三", 0, 20}}},
        LayoutCase{"OnlyPunctuationBreaksWhereItMust",
                   "好！」",
                   10,
                   TextAlign::Left,
                   true,
                   {{"好", 0, 10}, {"！", 0, 10}, {"」", 0, 10}}},
        LayoutCase{"ExplicitNewlinesKeepEmptyLines",
                   "一\n\n二",
                   100,
                   TextAlign::Left,
                   true,
                   {{"一", 0, 10}, {"", 0, 0}, {"二", 0, 10}}},
        LayoutCase{"TrailingNewlineGivesALine",
                   "一\n",
                   100,
                   TextAlign::Left,
                   true,
                   {{"一", 0, 10}, {"", 0, 0}}},
        LayoutCase{"InvisibleMarksTakeNoRoom",
                   "⚔\uFE0F一\u200B二\r",
                   100,
                   TextAlign::Left,
                   true,
                   {{"⚔一二", 0, 30}}},
        LayoutCase{"NoWrappingWhenTheStyleSaysSo",
                   "一二三四",
                   20,
                   TextAlign::Left,
                   false,
                   {{"一二三四", 0, 40}}},
        LayoutCase{"CentredInTheBox", "一二", 50, TextAlign::Center, true, {{"一二", 15, 20}}},
        LayoutCase{"RightInTheBox", "一二", 50, TextAlign::Right, true, {{"一二", 30, 20}}},
        LayoutCase{"CentredLinesEachCentred",
                   "一二三四五",
                   40,
                   TextAlign::Center,
                   true,
                   {{"一二三四", 0, 40}, {"五", 15, 10}}},
        LayoutCase{"WithoutABoxAlignsToTheWidestLine",
                   "一二三\n四",
                   0,
                   TextAlign::Right,
                   true,
                   {{"一二三", 0, 30}, {"四", 20, 10}}},
        LayoutCase{"OverflowingUnwrappedTextCentresAroundTheBox",
                   "一二三四",
                   20,
                   TextAlign::Center,
                   false,
                   {{"一二三四", -10, 40}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Width 0 keeps the text on one line, and the runs follow one another without a gap: red from 0 to
// 20, bold ab with 2 × 6 = 12 up to 32, then the dice with 20 more.
TEST(TextLayout, RunsSplitByColourWeightAndFont) {
    const TextLayout layout = layOut("<color=#fa455e>红色</color><b>ab</b>⚀⚁", style(), 0);
    ASSERT_EQ(layout.lines().size(), 1u);
    const auto& runs = layout.lines()[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "红色");
    EXPECT_EQ(runs[0].color, kRed);
    EXPECT_FLOAT_EQ(runs[0].x, 0);
    EXPECT_EQ(runs[1].text, "ab");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FLOAT_EQ(runs[1].x, 20);
    EXPECT_FLOAT_EQ(runs[1].width, 12);
    EXPECT_EQ(runs[2].text, "⚀⚁");
    EXPECT_EQ(runs[2].face, 1);
    EXPECT_EQ(runs[2].color, kBase);
    EXPECT_FLOAT_EQ(runs[2].x, 32);
    EXPECT_FLOAT_EQ(runs[2].width, 20);
}

// The first line takes 一二三, so the red span is cut in the middle: 四 opens the second line still
// red, and 五 follows at 10 in the base colour.
TEST(TextLayout, ColourCarriesOverAWrap) {
    const TextLayout layout = layOut("一<color=#fa455e>二三四</color>五", style(), 30);
    ASSERT_EQ(layout.lines().size(), 2u);
    const auto& second = layout.lines()[1].runs;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].text, "四");
    EXPECT_EQ(second[0].color, kRed);
    EXPECT_EQ(second[1].text, "五");
    EXPECT_EQ(second[1].color, kBase);
    EXPECT_FLOAT_EQ(second[1].x, 10);
}

// Line n starts at n × 15, counted from 0, so the third is at 30. The height adds up full line
// heights, 3 × 15 = 45, and the width is that of the widest line, not of the last one with its 10.
TEST(TextLayout, LinesStackByTheLineHeight) {
    const TextLayout layout = layOut("一二三四五六七", style(), 30);
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_FLOAT_EQ(layout.lineHeight(), 15);
    EXPECT_FLOAT_EQ(layout.lines()[2].y, 30);
    EXPECT_FLOAT_EQ(layout.size().x, 30);
    EXPECT_FLOAT_EQ(layout.size().y, 45);
}

// Tags with nothing between them give no span and hence no line, unlike a trailing newline, which
// adds an empty one.
TEST(TextLayout, EmptyTextHasNoLines) {
    const TextLayout layout = layOut("<b></b>", style(), 100);
    EXPECT_TRUE(layout.lines().empty());
    EXPECT_FLOAT_EQ(layout.size().y, 0);
}

// The cut sequence E4 BD becomes one U+FFFD and FF another, each as wide as a Chinese character: 5
// + 10 + 5 + 10 = 30.
TEST(TextLayout, BrokenUtf8ShowsAReplacementAndGoesOn) {
    // The literal is split because a hex escape takes in the hex digits after it, and b is one.
    const TextLayout layout = layOut(
        "a\xE4\xBD"
        "b\xFF",
        style(), 0);
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_EQ(layout.lines()[0].runs[0].text,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 30);
}

// A lead byte and the continuation bytes that could still belong to it become one replacement; a
// byte that fits nowhere gets one of its own. So F0 9F 8E counts as 1, but ED A0 80 as 3, because
// A0 may not follow ED.
struct IllFormed {
    const char* name;
    std::string text;
    int replacements;  // U+FFFD between "a" and "b"
};

class TextLayoutIllFormedUtf8 : public testing::TestWithParam<IllFormed> {};

// Decoded leniently, these would become '/', a lone surrogate or a code point no font
// can have: text a save or a reply smuggled in.
TEST_P(TextLayoutIllFormedUtf8, BecomesReplacementCharacters) {
    const IllFormed& c = GetParam();
    const TextLayout layout = layOut("a" + c.text + "b", style(), 0);
    ASSERT_EQ(layout.lines().size(), 1u);
    std::string expected = "a";
    for (int i = 0; i < c.replacements; ++i) {
        expected += "\xEF\xBF\xBD";
    }
    EXPECT_EQ(linesOf(layout)[0].text, expected + "b");
}

INSTANTIATE_TEST_SUITE_P(Sequences, TextLayoutIllFormedUtf8,
                         testing::Values(IllFormed{"OverlongSlash", "\xC0\xAF", 2},
                                         IllFormed{"OverlongThreeBytes", "\xE0\x80\xAF", 3},
                                         IllFormed{"OverlongFourBytes", "\xF0\x80\x80\xAF", 4},
                                         IllFormed{"HighSurrogate", "\xED\xA0\x80", 3},
                                         IllFormed{"LowSurrogate", "\xED\xBF\xBF", 3},
                                         IllFormed{"PastTheLastCodePoint", "\xF4\x90\x80\x80", 4},
                                         IllFormed{"FiveByteLead", "\xF8\x88\x80\x80\x80", 5},
                                         IllFormed{"CutFourByteSequence", "\xF0\x9F\x8E", 1},
                                         IllFormed{"LoneContinuation", "\x80", 1}),
                         [](const testing::TestParamInfo<IllFormed>& info) {
                             return info.param.name;
                         });

TEST(TextLayout, WellFormedSequencesOfEveryLengthPassThrough) {
    // Two, three and four bytes, then F4 8F BF BF, which is U+10FFFF, the last code point: one
    // step further is F4 90 80 80, which the table above expects to be replaced.
    const std::string text =
        "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x8E\xB2\xF4\x8F\xBF\xBF"
        "b";
    EXPECT_EQ(linesOf(layOut(text, style(), 0))[0].text, text);
}

}  // namespace
