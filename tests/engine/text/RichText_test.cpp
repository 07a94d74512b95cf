/*
 * Pins down how a string with bold and colour tags becomes spans of text, colour and weight, and
 * how the same tags are stripped to plain text. One table runs through RichText::parse on an
 * opaque white base, the other through RichText::plain, and gtest makes a test of each row. A
 * separate test parses on a half transparent base, since an opaque one cannot show what becomes of
 * its alpha.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace {

constexpr Color kBase{255, 255, 255, 255};
// Has to match the digits #fa455e that the inputs write, as kBlue has to match #4551fa; the
// expected spans are compared with these.
constexpr Color kRed{0xfa, 0x45, 0x5e, 255};
constexpr Color kBlue{0x45, 0x51, 0xfa, 255};

// The name becomes the test's suffix through the lambda at the end of the table, so it has to be
// unique and made of letters and digits.
struct ParseCase {
    const char* name;
    std::string_view input;
    // In text order, with neighbours of equal colour and weight joined: two red tags around a and
    // b give one span, ab.
    std::vector<RichSpan> expected;
};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesSpans) {
    EXPECT_EQ(RichText::parse(GetParam().input, kBase), GetParam().expected);
}

// A closing tag ends the latest open one of its own kind, whatever was opened in between: in the
// crossed case the bold ends before z while the red goes on. What does not form a tag stays as
// text in the surrounding style.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    testing::Values(
        ParseCase{"PlainText", "你好 world", {{"你好 world", kBase, false}}},
        ParseCase{"Empty", "", {}},
        ParseCase{"OneColour",
                  "获得<color=#fa455e>100</color>金币",
                  {{"获得", kBase, false}, {"100", kRed, false}, {"金币", kBase, false}}},
        ParseCase{
            "NestedColoursResumeOuter",
            "<color=#fa455e>红<color=#4551fa>蓝</color>红</color>白",
            {{"红", kRed, false}, {"蓝", kBlue, false}, {"红", kRed, false}, {"白", kBase, false}}},
        ParseCase{"BoldInsideColour",
                  "<color=#fa455e>a<b>b</b>c</color>",
                  {{"a", kRed, false}, {"b", kRed, true}, {"c", kRed, false}}},
        ParseCase{"CrossedClosingTagsCloseTheirOwnKind",
                  "<b>x<color=#fa455e>y</b>z</color>",
                  {{"x", kBase, true}, {"y", kRed, true}, {"z", kRed, false}}},
        ParseCase{"NestedBoldNeedsBothClosed",
                  "<b><b>a</b>b</b>c",
                  {{"ab", kBase, true}, {"c", kBase, false}}},
        ParseCase{"AlphaDigitsAndUpperCaseHex",
                  "<color=#FA455E80>半</color>",
                  {{"半", Color{0xfa, 0x45, 0x5e, 0x80}, false}}},
        ParseCase{"UnclosedTagsRunToTheEnd",
                  "a<color=#4551fa>b<b>c",
                  {{"a", kBase, false}, {"b", kBlue, false}, {"c", kBlue, true}}},
        ParseCase{"EmptyTagsLeaveNoSpan", "<b></b><color=#fa455e></color>x", {{"x", kBase, false}}},
        ParseCase{"EqualNeighboursMerge",
                  "<color=#fa455e>a</color><color=#fa455e>b</color>",
                  {{"ab", kRed, false}}},
        ParseCase{"NewlineKeptInText", "上\n下", {{"上\n下", kBase, false}}},
        ParseCase{"ShortHexIsLiteral",
                  "<color=#12345>x</color>",
                  {{"<color=#12345>x</color>", kBase, false}}},
        ParseCase{"BadHexDigitIsLiteral", "<color=#gg0000>x", {{"<color=#gg0000>x", kBase, false}}},
        ParseCase{"NamedColourIsLiteral", "<color=red>x", {{"<color=red>x", kBase, false}}},
        ParseCase{
            "UnknownTagIsLiteral", "<i>斜</i><size=3>", {{"<i>斜</i><size=3>", kBase, false}}},
        ParseCase{
            "CloseWithoutOpenIsLiteral", "a</color></b>b", {{"a</color></b>b", kBase, false}}},
        ParseCase{"UnterminatedTagIsLiteral", "<color=#fa455e>a<b", {{"a<b", kRed, false}}},
        ParseCase{"StrayAngleBracketsAreLiteral",
                  "1 < 2 > 0 <<b>粗",
                  {{"1 < 2 > 0 <", kBase, false}, {"粗", kBase, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The alpha of a tag is scaled by that of the base: without alpha digits 255 × 128 / 255 = 128,
// with 80 in hex 128 × 128 / 255 = 64.25, kept as 64.
TEST(RichText, TagColoursTakeTheBaseAlphaAsAFade) {
    const Color halfWhite{255, 255, 255, 128};
    const auto spans = RichText::parse("a<color=#fa455e>b</color><color=#fa455e80>c", halfWhite);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].color, halfWhite);
    EXPECT_EQ(spans[1].color, (Color{0xfa, 0x45, 0x5e, 128}));
    EXPECT_EQ(spans[2].color, (Color{0xfa, 0x45, 0x5e, 64}));
}

struct PlainCase {
    const char* name;
    std::string_view input;
    std::string_view expected;
};

class RichTextPlain : public testing::TestWithParam<PlainCase> {};

TEST_P(RichTextPlain, StripsOnlyRealTags) {
    EXPECT_EQ(RichText::plain(GetParam().input), GetParam().expected);
}

// In the bad colour case the opening is no tag, so its closing has nothing to close and both stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextPlain,
    testing::Values(PlainCase{"ColourTag", "你的金币：<color=#f9ee39>42</color>", "你的金币：42"},
                    PlainCase{"BoldAndColourOverTwoLines",
                              "<b><color=#39f954>绿</color></b>\n第二行", "绿\n第二行"},
                    PlainCase{"BadColourStaysText", "<color=#zzzzzz>坏</color>",
                              "<color=#zzzzzz>坏</color>"},
                    PlainCase{"LoneClosingTag", "a</b>", "a</b>"}, PlainCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
