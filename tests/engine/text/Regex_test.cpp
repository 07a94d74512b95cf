/*
 * Pins down how Regex searches UTF-8 text while counting positions in UTF-16 units. Tables of
 * cases cover reading a group and replacing the first match, and a cross-check runs the digit
 * patterns against equivalent spellings that go through ICU. The remaining tests cover surrogate
 * pairs, group positions, many patterns in turn, and failures. A bad pattern or a search that is
 * stopped counts as no match and leaves one log line, which a fixture collects through the log
 * sink.
 */
#include "engine/text/Regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

// Fullwidth brackets and ASCII punctuation lie outside this range, so they end a run: "（长剑）"
// yields 长剑 alone.
constexpr const char* kChinese = R"([\u4e00-\u9fa5]+)";

struct GroupCase {
    const char* name;
    std::string text;
    std::string pattern;
    // 0 is the whole match and captures count from 1. An index outside the pattern's groups gives
    // an empty string, the same result as no match.
    int groupIndex;
    std::string expected;
};

class RegexGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(RegexGroupTest, ReadsTheGroupOfTheFirstMatch) {
    const GroupCase& c = GetParam();
    EXPECT_EQ(Regex::group(c.text, c.pattern, c.groupIndex), c.expected);
}

// In NeedBeforeTheBracket the 12 is followed by an opening bracket, so the search goes on to 28.
// The lambda turns each case name into part of the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexGroupTest,
    testing::Values(GroupCase{"FirstNumber", "金币120", R"(\d+)", 0, "120"},
                    GroupCase{"FirstOfSeveralNumbers", "3年2月9日", R"(\d+)", 0, "3"},
                    GroupCase{"DayGroup", "3年2月9日", R"((\d+)日)", 1, "9"},
                    GroupCase{"EquippedName", "武器:<b>长剑</b>", R"(\>(.*)\<)", 1, "长剑"},
                    GroupCase{"NoClosingTag", "武器:<b>长剑", R"(\>(.*)\<)", 1, ""},
                    // Greedy: the group runs to the last "<".
                    GroupCase{"GreedyToTheLastTag", "<b>长剑</b><b>盾</b>", R"(\>(.*)\<)", 1,
                              "长剑</b><b>盾"},
                    GroupCase{"PriceGroup", "需要金钱500", R"(需要金钱(\d+))", 1, "500"},
                    GroupCase{"NoPrice", "去城镇", R"(需要金钱(\d+))", 1, ""},
                    GroupCase{"NeedBeforeTheBracket", "等级12（还需28）", R"((\d+)\）)", 1, "28"},
                    GroupCase{"FirstChineseRun", "武器:<b>长剑</b>", kChinese, 0, "武器"},
                    GroupCase{"ChineseInsideBrackets", "（长剑）", kChinese, 0, "长剑"},
                    GroupCase{"NumberAtTheEnd", "生命 7/10", R"(\d+$)", 0, "10"},
                    // `$` is the end of the text, not of a line.
                    GroupCase{"DollarIsTheEndOfTheText", "生命 7/10\n体力 3", R"(\d+$)", 0, "3"},
                    GroupCase{"DollarBeforeAFinalNewline", "生命 7/10\n", R"(\d+$)", 0, "10"},
                    // Only "\n" breaks a line for `.`.
                    GroupCase{"DotMatchesCarriageReturn", "a\rb", "a(.)b", 1, "\r"},
                    GroupCase{"DotSkipsNewline", "a\nb", "a(.)b", 1, ""},
                    GroupCase{"UnmatchedGroupIsEmpty", "b", "(a)|(b)", 1, ""},
                    GroupCase{"MatchedSecondGroup", "b", "(a)|(b)", 2, "b"},
                    GroupCase{"GroupPastTheLast", "金币120", R"((\d+))", 2, ""},
                    GroupCase{"NegativeGroup", "金币120", R"((\d+))", -1, ""},
                    GroupCase{"NoMatch", "金币", R"(\d+)", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReplaceCase {
    const char* name;
    std::string text;
    std::string pattern;
    // Counted in UTF-16 units, not bytes. A negative start searches from 0, and one past the end
    // leaves the text as it is.
    int start;
    std::string replacement;
    std::string expected;
};

class RegexReplaceFirstTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplaceFirstTest, ReplacesTheFirstMatchFromTheStart) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(Regex::replaceFirst(c.text, c.pattern, c.start, c.replacement), c.expected);
}

// In SecondOfTwoEqualNumbers the first 12 is at units 2-3 and the second at 10-11, so a start of 9
// skips the first. In StartInsideANumber unit 3 is the "2" of 120: only "20" is replaced and the
// "1" stays, giving 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexReplaceFirstTest,
    testing::Values(ReplaceCase{"FirstNumber", "金币120", R"(\d+)", 0, "75", "金币75"},
                    ReplaceCase{"YearOfADate", "3年2月9日", R"(\d+)", 0, "4", "4年2月9日"},
                    ReplaceCase{"FromPositionOne", "3年2月9日", R"(\d+)", 1, "4", "3年4月9日"},
                    ReplaceCase{"GroupPattern", "3年2月9日", R"((\d+)日)", 0, "10日", "3年2月10日"},
                    ReplaceCase{"ChineseFromPositionThree", "武器:<b>长剑</b>", kChinese, 3, "宽剑",
                                "武器:<b>宽剑</b>"},
                    ReplaceCase{"ChineseFromTheStart", "武器:<b>长剑</b>", kChinese, 0, "宽剑",
                                "宽剑:<b>长剑</b>"},
                    // Two equal numbers in one label: the start aims at the second.
                    ReplaceCase{"SecondOfTwoEqualNumbers", "等级12 经验（还需12）", R"(\d+)", 9,
                                "30", "等级12 经验（还需30）"},
                    // The text before the start is never searched, even inside a number.
                    ReplaceCase{"StartInsideANumber", "金币120", R"(\d+)", 3, "7", "金币17"},
                    ReplaceCase{"OnlyTheFirst", "1 2 3", R"(\d)", 0, "x", "x 2 3"},
                    ReplaceCase{"ReplacementIsLiteral", "金币120", R"((\d+))", 0, R"($1\0\\)",
                                R"(金币$1\0\\)"},
                    ReplaceCase{"EmptyReplacement", "金币120", R"(\d+)", 0, "", "金币"},
                    ReplaceCase{"NoMatch", "金币", R"(\d+)", 0, "5", "金币"},
                    ReplaceCase{"StartAtTheEnd", "金币120", R"(\d+)", 5, "5", "金币120"},
                    ReplaceCase{"StartPastTheEnd", "金币120", R"(\d+)", 6, "5", "金币120"},
                    ReplaceCase{"NegativeStart", "金币120", R"(\d+)", -4, "5", "金币5"},
                    ReplaceCase{"EmptyMatchAtTheEnd", "ab", "$", 2, "!", "ab!"},
                    // A lookbehind still sees the text before the start.
                    ReplaceCase{"LookbehindSeesBeforeTheStart", "ab", "(?<=a)b", 1, "c", "ac"}),
    [](const auto& info) { return std::string(info.param.name); });

// The digit patterns the labels use are searched without ICU; each must find what ICU
// finds for the same pattern written so that only ICU reads it.
struct DigitPattern {
    std::string direct;
    // The added non-capturing group changes the spelling but neither what matches nor how captures
    // are numbered, so results can be compared group by group.
    std::string throughIcu;
};

TEST(RegexDigitPatterns, FindWhatTheSamePatternFindsThroughIcu) {
    const std::vector<DigitPattern> patterns = {
        {R"(\d+)", R"((?:\d+))"},         {R"(\d+$)", R"((?:\d+$))"},
        {R"((\d+))", R"((\d+)(?:))"},     {R"((\d+)年)", R"((\d+)(?:年))"},
        {R"((\d+)LV)", R"((\d+)(?:LV))"},
    };
    // Each text is run against each pattern, so many pairs have no match and must agree on that
    // too. For "12月3年" the pattern with 年 must pass over 12 and find 3. The run of twelve nines
    // does not fit a 32-bit integer.
    const std::vector<std::string> texts = {
        "",
        "金币120",
        "第3年5月12日",
        "12月3年",           // the first run is not before the unit
        "等级12（还需28）",  // several runs
        "１２年",            // fullwidth digits are decimal digits
        "٣٤年x",             // and so are Arabic-Indic ones
        "𝟏𝟐年 7年",          // astral digits count two units each
        "😀12😀34",
        "生命 30/300",
        "生命 30/300\n",  // "$" also holds before a final line end
        "生命 30/300\n\n",
        "5LV 6lv",
        "a\xff 12年",  // not UTF-8: ICU reads a replacement character
        "年12",
        "999999999999年",
    };
    for (const DigitPattern& pattern : patterns) {
        for (const std::string& text : texts) {
            // No pattern here has more than one capture, so -1 and 2 are out of range for all of
            // them, and 1 is too for those without a capture.
            for (int group = -1; group <= 2; ++group) {
                EXPECT_EQ(Regex::group(text, pattern.direct, group),
                          Regex::group(text, pattern.throughIcu, group))
                    << pattern.direct << " in \"" << text << "\" group " << group;
            }
            const int length = Regex::utf16Length(text);
            // Covers one position beyond each end and each unit between, including starts in the
            // middle of a digit run or of a surrogate pair.
            for (int start = -1; start <= length + 1; ++start) {
                // "\xfe" is not valid UTF-8, so both ways must also agree on how a malformed
                // replacement comes out.
                for (const std::string replacement : {"7", "", "\xfe"}) {
                    EXPECT_EQ(Regex::replaceFirst(text, pattern.direct, start, replacement),
                              Regex::replaceFirst(text, pattern.throughIcu, start, replacement))
                        << pattern.direct << " in \"" << text << "\" from " << start;
                }
            }
        }
    }
}

TEST(RegexUtf16, AstralCharactersCountTwoUnits) {
    EXPECT_EQ(Regex::utf16Length(""), 0);
    // Five characters of one unit each, although they take 13 bytes in UTF-8.
    EXPECT_EQ(Regex::utf16Length("金币（）a"), 5);
    EXPECT_EQ(Regex::utf16Length("😀a"), 3);
    // The emoji fills units 0-1 and 金币 units 2-3, so the number starts at 4.
    EXPECT_EQ(Regex::utf16IndexOf("😀金币120", "120"), 4);
    EXPECT_EQ(Regex::firstMatch("😀金币120", R"(\d+)")->index, 4);
    // Units: 😀 0-1, "1" 2, 😀 3-4, "2" 5.
    EXPECT_EQ(Regex::replaceFirst("😀1😀2", R"(\d)", 2, "x"), "😀x😀2");
    EXPECT_EQ(Regex::replaceFirst("😀1😀2", R"(\d)", 3, "x"), "😀1😀x");
}

TEST(RegexUtf16, StartInsideASurrogatePairNeverSplitsTheCharacter) {
    // The emoji fills units 1-2, so a start of 2 points at its second half. The search moves on to
    // "b" at 3 and keeps the emoji whole.
    EXPECT_EQ(Regex::replaceFirst("a😀b", ".", 2, "x"), "a😀x");
}

TEST(RegexUtf16, IndexOf) {
    EXPECT_EQ(Regex::utf16IndexOf("等级12（还需12）", "12"), 2);
    EXPECT_EQ(Regex::utf16IndexOf("等级12", "28"), -1);
    // An empty needle is found at once, at 0, unlike an absent one, which gives -1.
    EXPECT_EQ(Regex::utf16IndexOf("等级12", ""), 0);
}

TEST(RegexFirstMatch, ReportsEveryGroupWithItsPosition) {
    const auto match = Regex::firstMatch("等级12（还需28）", R"((\d+)（还需(\d+)|(x))");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->value, "12（还需28");
    EXPECT_EQ(match->index, 2);
    // The whole match plus three captures: a group that took no part keeps its place, so later
    // numbers do not shift.
    ASSERT_EQ(match->groups.size(), 4u);
    EXPECT_EQ(match->groups[0].value, "12（还需28");
    EXPECT_EQ(match->groups[1].value, "12");
    EXPECT_EQ(match->groups[1].index, 2);
    EXPECT_EQ(match->groups[2].value, "28");
    EXPECT_EQ(match->groups[2].index, 7);
    EXPECT_EQ(match->groups[3].value, "");
    // The position tells an unused group from one that matched empty text, since the value is
    // empty either way.
    EXPECT_EQ(match->groups[3].index, -1);
}

TEST(RegexFirstMatch, NoMatchIsEmpty) {
    EXPECT_FALSE(Regex::firstMatch("金币", R"(\d+)").has_value());
}

TEST(RegexFind, MatchesAnywhereInTheText) {
    EXPECT_TRUE(Regex::find("精力99/100", R"(\d+/100$)"));
    EXPECT_FALSE(Regex::find("精力99/100", R"(^\d)"));
}

// Collects log lines so a test can count them. The sink captures this fixture, so TearDown must
// replace it before the fixture is destroyed.
class RegexLogTest : public testing::Test {
protected:
    void SetUp() override {
        Log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { Log::setSink({}); }

    std::vector<std::string> lines;
};

TEST_F(RegexLogTest, BadPatternNeverMatchesAndIsLoggedOnce) {
    const std::string bad = "金币(\\d+";
    // Four entry points meet the same unclosed parenthesis. Each gives its own no-match result,
    // yet only one line may be logged, so the failed pattern has to be remembered across calls.
    EXPECT_EQ(Regex::group("金币120", bad, 0), "");
    EXPECT_EQ(Regex::replaceFirst("金币120", bad, 0, "5"), "金币120");
    EXPECT_FALSE(Regex::find("金币120", bad));
    EXPECT_FALSE(Regex::firstMatch("金币120", bad).has_value());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(bad), std::string::npos);
    EXPECT_NE(lines[0].find("U_REGEX_MISMATCHED_PAREN"), std::string::npos);
}

TEST_F(RegexLogTest, LongTextIsSearched) {
    const std::string inner(1'000'000, 'a');
    // The greedy group first runs over the whole million characters and then steps back to the
    // "<". The empty log shows that no search limit was hit.
    EXPECT_EQ(Regex::group(">" + inner + "<", R"(\>(.*)\<)", 1), inner);
    EXPECT_TRUE(lines.empty());
}

TEST_F(RegexLogTest, SearchThatOverflowsIsNoMatch) {
    const std::string text(1'000'000, 'a');
    // With no "c" in the text, the repeated group piles up a way back for each character until the
    // matcher gives up. The text must come back unchanged, with the failure logged.
    EXPECT_EQ(Regex::replaceFirst(text, "(a|b)*c", 0, "x"), text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(a|b)*c"), std::string::npos);
}

TEST_F(RegexLogTest, RunawayBacktrackingIsStopped) {
    // Forty letters can be split among the nested repeats in 2^39 ways, and without a "b" each of
    // them fails. The test ends in reasonable time only if the search is cut off.
    EXPECT_EQ(Regex::group(std::string(40, 'a'), "(a+)+b", 0), "");
    EXPECT_EQ(lines.size(), 1u);
}

TEST(RegexCache, ManyPatternsStayApart) {
    // More patterns than any cache would hold, visited twice, each checked against its
    // own text and its neighbour's.
    const auto text = [](int i) { return "k" + std::to_string(i) + "=v" + std::to_string(i); };
    const auto pattern = [](int i) { return "k" + std::to_string(i) + "=(v\\d+)"; };
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(Regex::group(text(i), pattern(i), 1), "v" + std::to_string(i));
            // The pattern for 1 wants "k1=", which "k2=v2" lacks. A compiled pattern handed out
            // for the wrong key would fail here or in the check above.
            ASSERT_EQ(Regex::group(text(i + 1), pattern(i), 1), "");
        }
    }
}

}  // namespace
