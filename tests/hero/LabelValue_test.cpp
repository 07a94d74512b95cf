#include "hero/LabelValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "hero/TextTools.h"
#include "engine/widgets/Label.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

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
    LabelValue::writeText(weapon, TextTools::kChineseRun, 3, "宽剑");
    EXPECT_EQ(weapon.text(), "武器:<b>宽剑</b>");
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

TEST_P(LabelValueReadIntTest, ReadsTheGroupAsAnInteger) {
    const Get3Case& c = GetParam();
    EXPECT_EQ(LabelValue::readInt(c.text, c.pattern, c.groupIndex), c.expected);
}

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
