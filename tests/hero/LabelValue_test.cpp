/*
 * Checks how numbers and names are read from and written into label texts by regular expression.
 * The text is the real value. A number parsed by readInt or readReal is kept beside it under its
 * pattern and group, so that the next read need not parse, and it must go or change whenever the
 * text does. The first tests cover plain reads and writes in tables of cases; the last two cover
 * the kept numbers, ending in a long random run that compares them with a fresh parse.
 */
#include "hero/LabelValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Rng.h"
#include "engine/widgets/Label.h"
#include "hero/TextTools.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Group 0 is the whole match and group 1 the first pair of parentheses. A pattern that does not
// match gives empty text.
TEST(LabelValueRead, ReadsFromTheLabelsText) {
    const Label money("金币120");
    EXPECT_EQ(LabelValue::read(money, R"(\d+)", 0), "120");
    EXPECT_EQ(LabelValue::read(money, R"(钻石(\d+))", 1), "");
}

struct SetCase {
    const char* name;
    std::string text;
    std::string pattern;
    int start;
    std::int32_t value;
    std::string expected;
};

class LabelValueWriteTest : public testing::TestWithParam<SetCase> {};

// The first match at or after the start is replaced, and nothing else. From position 9 the level's
// 12 at position 2 is passed over and the later 12 becomes 0. A text without a match stays as it
// is.
TEST_P(LabelValueWriteTest, WritesTheDecimalTextIntoTheLabel) {
    const SetCase& c = GetParam();
    Label label(c.text);
    LabelValue::write(label, c.pattern, c.start, c.value);
    EXPECT_EQ(label.text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelValueWriteTest,
    testing::Values(SetCase{"FirstNumber", "金币120", R"(\d+)", 0, 75, "金币75"},
                    SetCase{"Negative", "金币120", R"(\d+)", 0, -5, "金币-5"},
                    SetCase{"FromPositionNine", "等级12 经验（还需12）", R"(\d+)", 9, 0,
                            "等级12 经验（还需0）"},
                    SetCase{"NoNumber", "金币", R"(\d+)", 0, 75, "金币"},
                    SetCase{"Int32Minimum", "金币120", R"(\d+)", 0, kMin, "金币-2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelValueWriteText, ReplacesTheNameAfterTheCaption) {
    Label weapon("武器:<b>长剑</b>");
    // Positions count characters, not bytes: 3 is the "<" just after the caption. Starting any
    // earlier would let the pattern match 武器 and replace the caption.
    LabelValue::writeText(weapon, TextTools::kChineseRun, 3, "宽剑");
    EXPECT_EQ(weapon.text(), "武器:<b>宽剑</b>");
    // 20 lies past the end of this 12-character text, so nothing is written.
    LabelValue::writeText(weapon, TextTools::kChineseRun, 20, "短剑");
    EXPECT_EQ(weapon.text(), "武器:<b>宽剑</b>");
}

struct Get3Case {
    const char* name;
    std::string text;
    std::string pattern;
    int groupIndex;
    std::int32_t expected;
};

class LabelValueReadIntTest : public testing::TestWithParam<Get3Case> {};

// This overload takes the text itself, so there is no label to keep a number on and each call
// parses.
TEST_P(LabelValueReadIntTest, ReadsTheGroupAsAnInteger) {
    const Get3Case& c = GetParam();
    EXPECT_EQ(LabelValue::readInt(c.text, c.pattern, c.groupIndex), c.expected);
}

// The group must be a number from end to end: 12abc gives 0, not 12. Numbers beyond 32 bits stop
// at the nearest limit. Since failures give 0 as well, a caller cannot tell them from a real 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelValueReadIntTest,
    testing::Values(Get3Case{"Price", "需要金钱500", R"(需要金钱(\d+))", 1, 500},
                    Get3Case{"NoMatch", "去城镇", R"(需要金钱(\d+))", 1, 0},
                    Get3Case{"EmptyGroup", "需要金钱", R"(需要金钱(\d*))", 1, 0},
                    Get3Case{"Negative", "温度-12度", R"(-?\d+)", 0, -12},
                    Get3Case{"LeadingZeros", "金币007", R"(\d+)", 0, 7},
                    Get3Case{"Int32Maximum", "金币2147483647", R"(\d+)", 0, kMax},
                    Get3Case{"PastInt32Saturates", "金币99999999999", R"(\d+)", 0, kMax},
                    Get3Case{"BelowInt32Saturates", "欠款-99999999999", R"(-\d+)", 0, kMin},
                    Get3Case{"NotANumber", "金币abc", R"(金币(.+))", 1, 0},
                    Get3Case{"NumberThenLetters", "金币12abc", R"(金币(.+))", 1, 0},
                    Get3Case{"LoneMinus", "金币-", R"(金币(.+))", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A label's numbers under the patterns the game reads them with.
struct Reading {
    std::string pattern;
    int group;
    // Set for numbers with decimals, which are read with readReal instead of readInt.
    bool fraction = false;
};

// What parsing the text itself gives, the way a read would without a kept number.
double parsed(const Label& label, const Reading& reading) {
    if (!reading.fraction) {
        return LabelValue::readInt(label.text(), reading.pattern, reading.group);
    }
    // The temporary label is built from the text alone and has no kept numbers, so readReal has to
    // parse.
    return LabelValue::readReal(Label(label.text()), reading.pattern, reading.group);
}

}  // namespace

// A read takes the number kept beside the text and parses nothing; a new text drops it.
TEST(LabelValueKept, AReadTakesTheKeptNumberUntilTheTextChanges) {
    Label money("金币120");
    EXPECT_EQ(LabelValue::readInt(money, R"(\d+)", 0), 120);
    // The read above left its result here. Pattern and group together identify it, so different
    // readings of one label do not mix.
    ASSERT_EQ(money.keptNumber(R"(\d+)", 0), 120.0);
    // Kept under a value the text does not hold, the read shows it was not parsed.
    LabelValue::keep(money, R"(\d+)", 0, 7);
    EXPECT_EQ(LabelValue::readInt(money, R"(\d+)", 0), 7);
    money.setText("金币95");
    EXPECT_EQ(money.keptNumber(R"(\d+)", 0), std::nullopt);
    EXPECT_EQ(LabelValue::readInt(money, R"(\d+)", 0), 95);
}

// Whatever writes come, in any order, every number kept beside a label's text is the one
// its text holds: a seeded run of writes of every kind over the game's own texts.
TEST(LabelValueKept, KeptNumbersAlwaysMatchTheText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Reading> readings;
        std::vector<std::string> units;  // for writeBefore
    };
    // The texts are chosen so that readings overlap. In 3日子12日5年 the patterns for 日子 and 日 both
    // find the 3, so a write that changes it must reach both kept numbers.
    const std::vector<Case> cases = {
        {"date",
         "1年1月1日",
         {{R"((\d+)年)", 1}, {R"((\d+)月)", 1}, {R"((\d+)日)", 1}, {R"(\d+)", 0}},
         {"年", "月", "日"}},
        {"date without a year",
         "3月12日",
         {{R"((\d+)月)", 1}, {R"((\d+)日)", 1}, {R"(\d+)", 0}},
         {"月", "日"}},
        {"units sharing a first character",
         "3日子12日5年",
         {{R"((\d+)日子)", 1}, {R"((\d+)日)", 1}, {R"((\d+)年)", 1}},
         {"日", "日子", "年"}},
        {"level", "等级1（升级还需经验10）", {{R"(\d+)", 0}, {R"((\d+)\）)", 1}}, {"级"}},
        {"awakening card",
         "等级：LV0\n精力上限\n每级提升+10点\n用时：2小时\n消耗：2000金币",
         {{R"(LV(\d+))", 1},
          {R"((\d+)小时)", 1},
          {R"(消耗：(\d+)金币)", 1},
          {R"(每级提升\+(\d*\.?\d*))", 1, true}},
         {"小时", "金币"}},
    };
    // The fixed seed repeats the same writes in each run, so the step named in a failure can be
    // reached again.
    Rng rng(20270104);
    for (const Case& c : cases) {
        Label label(c.text);
        for (int step = 0; step < 300; ++step) {
            // Reading first fills the kept numbers; otherwise the write below would have nothing
            // to leave stale. The label is not reset between steps, so the writes build on one
            // another.
            for (const Reading& reading : c.readings) {
                if (reading.fraction) {
                    LabelValue::readReal(label, reading.pattern, reading.group);
                } else {
                    LabelValue::readInt(label, reading.pattern, reading.group);
                }
            }
            // Negative values matter because the patterns match digits only: after writing -5 the
            // text reads back as 5, and a kept -5 would be wrong.
            const std::int32_t value = rng.range(-5, 2000);
            switch (rng.range(0, 4)) {
                case 0:
                    LabelValue::write(label, R"(\d+)", rng.range(0, 9), value);
                    break;
                case 1:
                    // The upper bound of range is exclusive, which keeps this index inside the
                    // list and makes the four kinds of write 0 to 3.
                    LabelValue::writeBefore(
                        label, c.units[rng.range(0, static_cast<std::int32_t>(c.units.size()))],
                        value);
                    break;
                case 2:
                    LabelValue::writeText(label, c.readings[0].pattern, 0, std::to_string(value));
                    break;
                default:
                    // The extra 9 makes the text differ from the value drawn: 75 is written as
                    // 759, so a number kept as 75 is caught.
                    LabelValue::writeText(label, R"(\d+)", 0, std::to_string(value) + "9");
                    break;
            }
            for (const Reading& reading : c.readings) {
                // A number that is no longer kept is fine, as the next read parses it again. Only
                // one that is kept and disagrees with the text is an error.
                if (const auto kept = label.keptNumber(reading.pattern, reading.group)) {
                    ASSERT_EQ(*kept, parsed(label, reading))
                        << c.name << " step " << step << " " << reading.pattern << " in "
                        << label.text();
                }
            }
        }
    }
}
