/*
 * Pins the shape and contents of seven tables: their row counts, independent copies from clone,
 * column lists that repeat the row fields in order, and the exact cells of chosen rows. Typed
 * tests run the shared checks over all the table types, while the others hold rules of a single
 * table, such as ids counted from 1, blocks of kinds and balanced placeholders. The tests read the
 * object returned by instanse() and leave it unchanged, so they don't depend on their order. One
 * link between tables is followed: the ids listed in sheet7 are looked up as rows of sheet5.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tables/sheet1.h"
#include "tables/sheet2.h"
#include "tables/sheet3.h"
#include "tables/sheet4.h"
#include "tables/sheet5.h"
#include "tables/sheet6.h"
#include "tables/sheet7.h"

using namespace Excel;

namespace {

// Takes the field as a pointer to member, so one template serves text, int and float columns of
// every table. Value is deduced from both the list and the field, so a list whose element type
// differs from the field's type does not compile.
template <typename Row, typename Value>
void expectColumn(const std::vector<Row>& rows, const std::vector<Value>& column, Value Row::*field,
                  const char* name) {
    // This is an ASSERT because the loop below indexes `column` by the row count and would run
    // past a shorter list. It leaves only this helper, so the caller goes on to its next column.
    ASSERT_EQ(column.size(), rows.size()) << name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(column[i], rows[i].*field) << name << " at row " << i;
    }
}

// A placeholder is "{name}": no nesting, no empty name, nothing left open or closed twice.
bool bracesBalanced(std::string_view text) {
    // `open` tells whether a placeholder has been started, `empty` whether it still has no name.
    // Going char by char also works for Chinese text in UTF-8, where no byte of a multi-byte
    // character equals a brace.
    bool open = false;
    bool empty = false;
    for (char c : text) {
        if (c == '{') {
            // Catches nesting, which is also how a forgotten closing brace shows up: "{绿1{色}"
            // fails at its second '{'.
            if (open) {
                return false;
            }
            open = true;
            empty = true;
        } else if (c == '}') {
            // Rejects both a '}' with nothing open, as in "换行}", and a placeholder without a name,
            // "{}".
            if (!open || empty) {
                return false;
            }
            open = false;
        } else {
            // Outside a placeholder this has no effect, because `empty` is set again at the next
            // '{' before it is read.
            empty = false;
        }
    }
    // Text that ends inside a placeholder, such as "{换行", fails here. An empty text passes.
    return !open;
}

// Returns, in ascending order, the rows whose col_3 contains the key anywhere in its text. A short
// key can therefore match more than one entry: "魔王" is part of both "魔王城堡" in row 3 and "挑战魔王" in
// row 4. No match gives an empty list.
std::vector<int> rowsWithKey(const std::string& key) {
    std::vector<int> found;
    const sheet1& table = sheet1::instanse();
    for (std::size_t i = 0; i < table.datas.size(); ++i) {
        if (table.datas[i].col_3.find(key) != std::string::npos) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

}  // namespace

// Behaviour every table shares: one lazily built object, rows copied by clone.

template <typename Table>
class TableFrame : public ::testing::Test {};

// The fallback of 0 makes the size check fail for a filled table that was added to AllTables
// without its own count. The specializations are exact counts, so adding or removing a row means
// changing the number here.
template <typename Table>
constexpr std::size_t kRowCount = 0;
template <>
constexpr std::size_t kRowCount<sheet1> = 22;
template <>
constexpr std::size_t kRowCount<sheet2> = 44;
// The same 43 that the "a row over" case in TableFile_test.cpp expects as the exact size.
template <>
constexpr std::size_t kRowCount<sheet3> = 43;
template <>
constexpr std::size_t kRowCount<sheet4> = 20;
// Also the upper limit for the monster ids that a great monster may list.
template <>
constexpr std::size_t kRowCount<sheet5> = 30;
template <>
constexpr std::size_t kRowCount<sheet6> = 8;
template <>
constexpr std::size_t kRowCount<sheet7> = 8;

using AllTables = ::testing::Types<sheet1, sheet2, sheet3, sheet4, sheet5, sheet6, sheet7>;
// Instantiates each TYPED_TEST below for every listed type, with that type as TypeParam: two
// bodies and seven tables give 14 tests.
TYPED_TEST_SUITE(TableFrame, AllTables);

TYPED_TEST(TableFrame, InstanseIsOneObjectBuiltOnce) {
    // Comparing addresses, not contents, is what tells one shared object from two equal ones.
    const TypeParam& first = TypeParam::instanse();
    const TypeParam& again = TypeParam::instanse();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(again.datas.size(), kRowCount<TypeParam>);
    EXPECT_EQ(again.col_1s.size(), kRowCount<TypeParam>);
}

// The row type is taken from the element type of `datas`, so the test needs no list pairing tables
// with their rows.
TYPED_TEST(TableFrame, CloneIsAnIndependentCopy) {
    using Row = typename decltype(TypeParam::instanse().datas)::value_type;
    const TypeParam& table = TypeParam::instanse();
    // Tries the first and the last row. The explicit size_t{0} gives both entries the same type,
    // which a braced list in a range-for needs. The table must not be empty, or size() - 1 would
    // wrap around.
    for (std::size_t i : {std::size_t{0}, table.datas.size() - 1}) {
        const Row& original = table.datas[i];
        Row copy = Row::clone(original);
        EXPECT_EQ(copy, original) << "row " << i;
        // If the copy shared its text with the original, this change would show in both and they
        // would still be equal.
        copy.col_2 += "改";
        EXPECT_NE(copy, original) << "row " << i;
        // The column list gives the text as it was before the change, so the original is checked
        // against something the copy never touched.
        EXPECT_EQ(original.col_2, table.col_2s[i]) << "row " << i;
    }
}

// Event table.

TEST(Sheet1Table, InitFillsColumnsInOrder) {
    // Each argument has a different value, so two columns swapped inside init would show.
    const sheet1_RowData row = sheet1_RowData::init("1", "2", "3", "4", "5", "6");
    EXPECT_EQ(row.col_1, "1");
    EXPECT_EQ(row.col_2, "2");
    EXPECT_EQ(row.col_3, "3");
    EXPECT_EQ(row.col_4, "4");
    EXPECT_EQ(row.col_5, "5");
    EXPECT_EQ(row.col_6, "6");
}

TEST(Sheet1Table, ColumnListsFollowTheRows) {
    const sheet1& t = sheet1::instanse();
    // Covers each of the six columns. A column left out here could drift from the rows unnoticed,
    // so a new column needs its own line.
    expectColumn(t.datas, t.col_1s, &sheet1_RowData::col_1, "col_1s");
    expectColumn(t.datas, t.col_2s, &sheet1_RowData::col_2, "col_2s");
    expectColumn(t.datas, t.col_3s, &sheet1_RowData::col_3, "col_3s");
    expectColumn(t.datas, t.col_4s, &sheet1_RowData::col_4, "col_4s");
    expectColumn(t.datas, t.col_5s, &sheet1_RowData::col_5, "col_5s");
    expectColumn(t.datas, t.col_6s, &sheet1_RowData::col_6, "col_6s");
}

// Compares whole rows, so a single changed character in a text is enough to fail. Rows are found
// by position counted from 0, and inserting a row shifts the expected numbers of those after it.
TEST(Sheet1Table, RowsHoldTheirCells) {
    struct Case {
        int row;
        sheet1_RowData expected;
    };
    // Adjacent string literals are joined into one, so the line breaks here are not part of the
    // texts; real breaks are written as {换行}. Row 21 is the last of the 22.
    const std::vector<Case> cases = {
        {0, sheet1_RowData::init(
                "eventBattle", "小怪", "副本，平原，草原，海边，树林",
                "你来到了{绿1}{地方名}{色}{换行}你遭遇了{黄1}小怪{怪物种}{色}，战斗开始{换行}"
                "你成功的击杀了{黄1}小怪{怪物种}{色}{换行}{换行}经验+{黄1}{获得经验}{色}  {换行}"
                "金钱+{黄1}{获得金钱}{色}{换行}{换行}",
                "你遭遇了{红1}小怪{怪物种}{色}，战斗开始{换行}你苦战到最后一刻，最终还是被打败了"
                "{换行}{处理死亡}",
                "")},
        {4, sheet1_RowData::init(
                "eventBattle", "魔王", "挑战魔王",
                "你战胜了魔王{换行}{换行}得到神器{绿3}{得到神器}{色}{换行}",
                "你战胜了魔王{换行}把魔王城堡翻了个底底朝天，还是一无所获{换行}",
                "你与魔王的差距太大{换行}你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}")},
        {10, sheet1_RowData::init(
                 "eventInvest", "默认", "投资",
                 "少侠，投资城镇可以获得更多的人口。{换行}{换行}{绿1}LV{城镇等级}，{城镇人口}人口 "
                 "-> LV{城镇下一等级}，{城镇下一人口}人口{色}{换行}{换行}需要金钱{需要金钱}{换行}"
                 "{换行}{按钮开发}{按钮取消}",
                 "", "")},
        {13, sheet1_RowData::init(
                 "event20AND80", "默认", "大街",
                 "你来到了城镇>大街{换行}在大街上路见不平，击退了欺负平民的街霸，城镇的居民对你的"
                 "印象加深了{换行}获得声望+{得到名声}",
                 "你来到了城镇>大街{换行}前方的大街中人行挑肥挑肥拥挤，耐不住好奇心的你决定上前看"
                 "个究竟，好不容易挤进人群时，莫名奇妙的发现身上的金币少了-{需要金钱}",
                 "")},
        {20, sheet1_RowData::init("eventNULL", "", "传送门",
                                  "这是一个古老的传送门，确定后你将被传送到随机的其中一个城市"
                                  "{换行}{换行}{按钮速去}{按钮取消}",
                                  "", "")},
        {21, sheet1_RowData::init(
                 "eventTeleport", "传送", "速去",
                 "{绿1}等级：{城镇等级}   {城镇支持人口}支持/{城镇人口}人口{色}{换行}少侠，我来到"
                 "了城镇{换行}{换行}{按钮煅造屋}{按钮酒吧}{按钮大街}{按钮公会}{按钮投资}{按钮取消}",
                 "", "")},
    };
    const sheet1& table = sheet1::instanse();
    for (const Case& c : cases) {
        EXPECT_EQ(table.datas[c.row], c.expected) << "row " << c.row;
    }
}

// The position of these rows matters, not just their presence: TableFile_test.cpp expects a load
// with fewer than 3 event rows to be refused, and its case for that is called "no monster
// classes".
TEST(Sheet1Table, MonsterClassesSitAtRowsZeroToTwo) {
    const sheet1& table = sheet1::instanse();
    EXPECT_EQ(table.datas[0].col_2, "小怪");
    EXPECT_EQ(table.datas[1].col_2, "精英怪物");
    EXPECT_EQ(table.datas[2].col_2, "BOSS");
    for (int row : {0, 1, 2}) {
        EXPECT_EQ(table.datas[row].col_1, "eventBattle");
    }
}

// Checks one direction only: each name in the table must be in this set, but a name in the set
// that no row uses goes unnoticed. A new handler in the table has to be added here too.
TEST(Sheet1Table, EveryHandlerIsAKnownOperation) {
    const std::set<std::string> handlers = {
        "eventBattle",   "eventBigBoss",    "eventNULL",        "eventTown",     "eventBuyHorse",
        "eventNewHorse", "eventBuyPartern", "eventNewPartern",  "eventBuyFish",  "eventNewFish",
        "eventInvest",   "eventBuySkill",   "eventNewSkill",    "eventTeleport", "event20AND80",
        "event50AND50",  "eventBuyWeapon",  "eventCreateWeapon"};
    for (const std::string& handler : sheet1::instanse().col_1s) {
        EXPECT_TRUE(handlers.contains(handler)) << handler;
    }
}

TEST(Sheet1Table, KeysLeadToTheirRows) {
    struct Case {
        std::string key;
        std::vector<int> rows;
    };
    // The row lists are compared in full, so a key that turns up in an extra row fails just like
    // one that vanishes. "副本" is found in rows 0 to 2 but "平原" only in 0 and 1, so row 2 must not
    // list "平原".
    const std::vector<Case> cases = {
        {"副本", {0, 1, 2}}, {"平原", {0, 1}},  {"树林", {0, 1}},    {"魔王城堡", {3}},
        {"驿站", {5}},       {"购买坐骑", {6}}, {"雇佣兵同伴", {7}}, {"招募", {8}},
        {"基地", {9}},       {"投资", {10}},    {"煅造屋", {11}},    {"铸造", {12}},
        {"大街", {13}},      {"酒吧", {14}},    {"公会", {15}},      {"港口", {16}},
        {"钓鱼", {17}},      {"修行", {18}},    {"学技能", {19}},    {"传送门", {20}},
        {"速去", {21}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowsWithKey(c.key), c.rows) << c.key;
    }
}

// A row without a second or third text holds an empty string there, which counts as balanced.
TEST(Sheet1Table, EveryTextHasBalancedPlaceholders) {
    const sheet1& table = sheet1::instanse();
    for (std::size_t i = 0; i < table.datas.size(); ++i) {
        const sheet1_RowData& row = table.datas[i];
        // EXPECT lets the loop go on after a failure, so one run reports every broken text along
        // with its row.
        EXPECT_TRUE(bracesBalanced(row.col_4)) << "row " << i << " text 1: " << row.col_4;
        EXPECT_TRUE(bracesBalanced(row.col_5)) << "row " << i << " text 2: " << row.col_5;
        EXPECT_TRUE(bracesBalanced(row.col_6)) << "row " << i << " text 3: " << row.col_6;
    }
}

// Tests the helper itself, since one that accepted everything would let the table checks pass
// without meaning. The four bad texts cover the four ways to fail: left open, closed without
// opening, nested and empty.
TEST(Sheet1Table, BraceCheckRejectsTypos) {
    EXPECT_TRUE(bracesBalanced("a{x}b{y}"));
    EXPECT_FALSE(bracesBalanced("{换行"));
    EXPECT_FALSE(bracesBalanced("换行}"));
    EXPECT_FALSE(bracesBalanced("{绿1{色}"));
    EXPECT_FALSE(bracesBalanced("{}"));
}

// Skill table.

TEST(Sheet2Table, InitFillsColumnsInOrder) {
    // 4.5, 5.5 and 7.5 are exact in binary, so comparing floats with == is sound. Their fractions
    // would also be lost, and noticed, if a value passed through an int.
    const sheet2_RowData row = sheet2_RowData::init(1, "2", "3", 4.5f, 5.5f, 6, 7.5f, 8);
    EXPECT_EQ(row.col_1, 1);
    EXPECT_EQ(row.col_2, "2");
    EXPECT_EQ(row.col_3, "3");
    EXPECT_EQ(row.col_4, 4.5f);
    EXPECT_EQ(row.col_5, 5.5f);
    EXPECT_EQ(row.col_6, 6);
    EXPECT_EQ(row.col_7, 7.5f);
    EXPECT_EQ(row.col_8, 8);
}

TEST(Sheet2Table, ColumnListsFollowTheRows) {
    const sheet2& t = sheet2::instanse();
    // The float columns are compared exactly as well: list and row should hold the same stored
    // value, with no tolerance for rounding.
    expectColumn(t.datas, t.col_1s, &sheet2_RowData::col_1, "col_1s");
    expectColumn(t.datas, t.col_2s, &sheet2_RowData::col_2, "col_2s");
    expectColumn(t.datas, t.col_3s, &sheet2_RowData::col_3, "col_3s");
    expectColumn(t.datas, t.col_4s, &sheet2_RowData::col_4, "col_4s");
    expectColumn(t.datas, t.col_5s, &sheet2_RowData::col_5, "col_5s");
    expectColumn(t.datas, t.col_6s, &sheet2_RowData::col_6, "col_6s");
    expectColumn(t.datas, t.col_7s, &sheet2_RowData::col_7, "col_7s");
    expectColumn(t.datas, t.col_8s, &sheet2_RowData::col_8, "col_8s");
}

TEST(Sheet2Table, RowsHoldTheirCells) {
    struct Case {
        int row;
        sheet2_RowData expected;
    };
    // The first cell is the id, one more than the row index: row 12 holds id 13 and the last row,
    // 43, holds id 44.
    const std::vector<Case> cases = {
        {0, sheet2_RowData::init(1, "防御", "", 0.0f, 0.05f, 3, 0.05f, 940)},
        {1, sheet2_RowData::init(2, "暴击", "", 0.05f, 0.0f, 8, 0.05f, 940)},
        {12, sheet2_RowData::init(13, "觉醒", "", 0.1f, 0.1f, 63, 0.2f, 3761)},
        {21, sheet2_RowData::init(22, "大师防御", "", 0.0f, 0.15f, 108, 0.15f, 2821)},
        {42, sheet2_RowData::init(43, "群体治疗术", "", 0.0f, 0.02f, 0, 0.02f, 376)},
        {43, sheet2_RowData::init(44, "神恩", "", 0.0f, 0.02f, 0, 0.02f, 376)},
    };
    const sheet2& table = sheet2::instanse();
    for (const Case& c : cases) {
        EXPECT_EQ(table.datas[c.row], c.expected) << "row " << c.row;
    }
}

TEST(Sheet2Table, RowsAreNumberedAndCombineTheirBonuses) {
    const sheet2& table = sheet2::instanse();
    for (std::size_t i = 0; i < table.datas.size(); ++i) {
        const sheet2_RowData& row = table.datas[i];
        EXPECT_EQ(row.col_1, static_cast<int>(i) + 1);
        EXPECT_EQ(row.col_3, "") << "row " << i;
        // The stored total must be the sum of the two bonuses: row 12 has 0.1 + 0.1 = 0.2. Adding
        // two rounded floats need not give exactly the float nearest to the decimal total, so this
        // allows a few units in the last place instead of using EXPECT_EQ.
        EXPECT_FLOAT_EQ(row.col_7, row.col_4 + row.col_5) << row.col_2;
    }
}

// Item table.

TEST(Sheet3Table, InitFillsColumnsInOrder) {
    const sheet3_RowData row =
        sheet3_RowData::init(1, "2", 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
    EXPECT_EQ(row.col_1, 1);
    EXPECT_EQ(row.col_2, "2");
    // Gathers the twelve numeric columns after the name in column order, so one comparison covers
    // them and a failure prints them side by side.
    const std::vector<int> numbers = {row.col_3,  row.col_4,  row.col_5,  row.col_6,
                                      row.col_7,  row.col_8,  row.col_9,  row.col_10,
                                      row.col_11, row.col_12, row.col_13, row.col_14};
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(Sheet3Table, ColumnListsFollowTheRows) {
    const sheet3& t = sheet3::instanse();
    expectColumn(t.datas, t.col_1s, &sheet3_RowData::col_1, "col_1s");
    expectColumn(t.datas, t.col_2s, &sheet3_RowData::col_2, "col_2s");
    expectColumn(t.datas, t.col_3s, &sheet3_RowData::col_3, "col_3s");
    expectColumn(t.datas, t.col_4s, &sheet3_RowData::col_4, "col_4s");
    expectColumn(t.datas, t.col_5s, &sheet3_RowData::col_5, "col_5s");
    expectColumn(t.datas, t.col_6s, &sheet3_RowData::col_6, "col_6s");
    expectColumn(t.datas, t.col_7s, &sheet3_RowData::col_7, "col_7s");
    expectColumn(t.datas, t.col_8s, &sheet3_RowData::col_8, "col_8s");
    expectColumn(t.datas, t.col_9s, &sheet3_RowData::col_9, "col_9s");
    expectColumn(t.datas, t.col_10s, &sheet3_RowData::col_10, "col_10s");
    expectColumn(t.datas, t.col_11s, &sheet3_RowData::col_11, "col_11s");
    expectColumn(t.datas, t.col_12s, &sheet3_RowData::col_12, "col_12s");
    expectColumn(t.datas, t.col_13s, &sheet3_RowData::col_13, "col_13s");
    expectColumn(t.datas, t.col_14s, &sheet3_RowData::col_14, "col_14s");
}

TEST(Sheet3Table, RowsHoldTheirCells) {
    struct Case {
        int row;
        sheet3_RowData expected;
    };
    // Takes rows from all four kinds, because each kind fills different columns. Kind 1 uses col_4
    // to col_8, kind 2 has 0 in col_8 and a value in col_9, and kind 4 uses col_6, col_13 and
    // col_14. In both rows of kind 4, col_6 is the sum of the last two: 40 + 200 = 240 and 280 +
    // 1500 = 1780.
    const std::vector<Case> cases = {
        {0, sheet3_RowData::init(1, "长剑", 1, 53, 10, 8, 31, 8, 0, 0, 0, 0, 0, 0)},
        {3, sheet3_RowData::init(4, "精良宽剑", 1, 426, 85, 64, 255, 64, 0, 0, 0, 0, 0, 0)},
        {15,
         sheet3_RowData::init(16, "破灭之光", 1, 9706, 1941, 1456, 5824, 1456, 0, 0, 0, 0, 0, 0)},
        {18, sheet3_RowData::init(19, "胸甲", 2, 200, 40, 16, 120, 0, 16, 0, 0, 0, 0, 0)},
        {33, sheet3_RowData::init(34, "魔戒", 3, 0, 0, 10, 0, 0, 0, 0, 0, 10, 0, 0)},
        {34, sheet3_RowData::init(35, "北境护手", 3, 0, 0, 10, 0, 0, 0, 5, 0, 5, 0, 0)},
        {38, sheet3_RowData::init(39, "骏马", 4, 0, 0, 240, 0, 0, 0, 0, 0, 0, 40, 200)},
        {42, sheet3_RowData::init(43, "流星天角兽", 4, 0, 0, 1780, 0, 0, 0, 0, 0, 0, 280, 1500)},
    };
    const sheet3& table = sheet3::instanse();
    for (const Case& c : cases) {
        EXPECT_EQ(table.datas[c.row], c.expected) << "row " << c.row;
    }
}

TEST(Sheet3Table, KindsRunInBlocksFromWeakestToStrongest) {
    // `first` and `last` are row indexes counted from 0, both included in the block.
    struct Block {
        int first;
        int last;
        int kind;
    };
    const sheet3& table = sheet3::instanse();
    // The blocks cover the table without a gap: 16 + 16 + 5 + 6 = 43 rows. Adding an item to one
    // kind moves the bounds of every block after it.
    for (const Block& b : {Block{0, 15, 1}, Block{16, 31, 2}, Block{32, 36, 3}, Block{37, 42, 4}}) {
        for (int i = b.first; i <= b.last; ++i) {
            EXPECT_EQ(table.datas[i].col_3, b.kind) << table.datas[i].col_2;
            EXPECT_EQ(table.datas[i].col_1, i + 1) << table.datas[i].col_2;
            // col_6 must rise strictly inside a block but starts afresh with each kind, so the
            // first row of a block is not compared with the one before it. Kind 3 is left out
            // because its values may tie: rows 33 and 34 both have 10.
            if (i > b.first && b.kind != 3) {
                EXPECT_GT(table.datas[i].col_6, table.datas[i - 1].col_6) << table.datas[i].col_2;
            }
        }
    }
}

TEST(Sheet3Table, NamesAreUnique) {
    const std::vector<std::string>& names = sheet3::instanse().col_2s;
    // A set keeps one copy of each name, so it ends up smaller than the list as soon as a name
    // occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

// Partner table.

TEST(Sheet4Table, InitFillsColumnsInOrder) {
    const sheet4_RowData row = sheet4_RowData::init(1, "2", 3, 4, 5, 6, 7);
    EXPECT_EQ(row.col_1, 1);
    EXPECT_EQ(row.col_2, "2");
    EXPECT_EQ(row.col_3, 3);
    EXPECT_EQ(row.col_4, 4);
    EXPECT_EQ(row.col_5, 5);
    EXPECT_EQ(row.col_6, 6);
    EXPECT_EQ(row.col_7, 7);
}

TEST(Sheet4Table, ColumnListsFollowTheRows) {
    const sheet4& t = sheet4::instanse();
    expectColumn(t.datas, t.col_1s, &sheet4_RowData::col_1, "col_1s");
    expectColumn(t.datas, t.col_2s, &sheet4_RowData::col_2, "col_2s");
    expectColumn(t.datas, t.col_3s, &sheet4_RowData::col_3, "col_3s");
    expectColumn(t.datas, t.col_4s, &sheet4_RowData::col_4, "col_4s");
    expectColumn(t.datas, t.col_5s, &sheet4_RowData::col_5, "col_5s");
    expectColumn(t.datas, t.col_6s, &sheet4_RowData::col_6, "col_6s");
    expectColumn(t.datas, t.col_7s, &sheet4_RowData::col_7, "col_7s");
}

TEST(Sheet4Table, RowsHoldTheirCells) {
    struct Case {
        int row;
        sheet4_RowData expected;
    };
    // In these rows the last three numbers follow from col_4 as two thirds, one third and one
    // tenth, rounded down: 50 gives 33, 16 and 5, and 550 gives 366, 183 and 55.
    const std::vector<Case> cases = {
        {0, sheet4_RowData::init(1, "初级战士", 300, 50, 33, 16, 5)},
        {5, sheet4_RowData::init(6, "高级盗贼", 500, 300, 200, 100, 30)},
        {10, sheet4_RowData::init(11, "专家级魔法师", 800, 550, 366, 183, 55)},
        {19, sheet4_RowData::init(20, "英雄级牧师", 4160, 1000, 666, 333, 100)},
    };
    const sheet4& table = sheet4::instanse();
    for (const Case& c : cases) {
        EXPECT_EQ(table.datas[c.row], c.expected) << "row " << c.row;
    }
}

TEST(Sheet4Table, PartnersRunFromWeakestToStrongest) {
    const sheet4& table = sheet4::instanse();
    for (std::size_t i = 0; i < table.datas.size(); ++i) {
        EXPECT_EQ(table.datas[i].col_1, static_cast<int>(i) + 1);
        // Row 0 has nothing before it, and i - 1 would wrap around there. The comparison is
        // strict, so two partners with the same col_4 fail. The order of col_3 is not checked.
        if (i > 0) {
            EXPECT_GT(table.datas[i].col_4, table.datas[i - 1].col_4) << table.datas[i].col_2;
        }
    }
    const std::vector<std::string>& names = table.col_2s;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

// Monster table.

TEST(Sheet5Table, InitFillsColumnsInOrder) {
    const sheet5_RowData row = sheet5_RowData::init(1, "2", "3", "4", 5, 6, 7);
    EXPECT_EQ(row.col_1, 1);
    EXPECT_EQ(row.col_2, "2");
    EXPECT_EQ(row.col_3, "3");
    EXPECT_EQ(row.col_4, "4");
    EXPECT_EQ(row.col_5, 5);
    EXPECT_EQ(row.col_6, 6);
    EXPECT_EQ(row.col_7, 7);
}

TEST(Sheet5Table, ColumnListsFollowTheRows) {
    const sheet5& t = sheet5::instanse();
    expectColumn(t.datas, t.col_1s, &sheet5_RowData::col_1, "col_1s");
    expectColumn(t.datas, t.col_2s, &sheet5_RowData::col_2, "col_2s");
    expectColumn(t.datas, t.col_3s, &sheet5_RowData::col_3, "col_3s");
    expectColumn(t.datas, t.col_4s, &sheet5_RowData::col_4, "col_4s");
    expectColumn(t.datas, t.col_5s, &sheet5_RowData::col_5, "col_5s");
    expectColumn(t.datas, t.col_6s, &sheet5_RowData::col_6, "col_6s");
    expectColumn(t.datas, t.col_7s, &sheet5_RowData::col_7, "col_7s");
}

TEST(Sheet5Table, RowsHoldTheirCells) {
    struct Case {
        int row;
        sheet5_RowData expected;
    };
    // The species in rows 0 and 16, "恶狼" and "心魔", are reached again by id in the test of the
    // great monsters.
    const std::vector<Case> cases = {
        {0, sheet5_RowData::init(1, "恶狼", "耶梦", "商人", 50, 5, 2)},
        {11, sheet5_RowData::init(12, "长腿蟑螂", "海姆", "道具店长", 50, 5, 2)},
        {16, sheet5_RowData::init(17, "心魔", "伯达", "赏金公会长", 50, 5, 2)},
        {21, sheet5_RowData::init(22, "地精", "海姆", "商人", 50, 5, 2)},
        {29, sheet5_RowData::init(30, "剧毒飞蛾", "达奇", "防具店长", 50, 5, 2)},
    };
    const sheet5& table = sheet5::instanse();
    for (const Case& c : cases) {
        EXPECT_EQ(table.datas[c.row], c.expected) << "row " << c.row;
    }
}

TEST(Sheet5Table, IdsFollowPositionsAndEverySpeciesDropsAlike) {
    const sheet5& table = sheet5::instanse();
    for (std::size_t i = 0; i < table.datas.size(); ++i) {
        const sheet5_RowData& row = table.datas[i];
        // The id has to be the index plus one, because the species of a great monster are looked
        // up as datas[id - 1]. A row out of place would silently turn one species into another.
        EXPECT_EQ(row.col_1, static_cast<int>(i) + 1);
        // These three values are the same for all species, so giving a single one its own value
        // means changing this test as well.
        EXPECT_EQ(row.col_5, 50) << row.col_2;
        EXPECT_EQ(row.col_6, 5) << row.col_2;
        EXPECT_EQ(row.col_7, 2) << row.col_2;
    }
}

// Encounter table.

TEST(Sheet6Table, InitFillsColumnsInOrder) {
    const sheet6_RowData row = sheet6_RowData::init("1", "2", "3", "4");
    EXPECT_EQ(row.col_1, "1");
    EXPECT_EQ(row.col_2, "2");
    EXPECT_EQ(row.col_3, "3");
    EXPECT_EQ(row.col_4, "4");
}

TEST(Sheet6Table, ColumnListsFollowTheRows) {
    const sheet6& t = sheet6::instanse();
    expectColumn(t.datas, t.col_1s, &sheet6_RowData::col_1, "col_1s");
    expectColumn(t.datas, t.col_2s, &sheet6_RowData::col_2, "col_2s");
    expectColumn(t.datas, t.col_3s, &sheet6_RowData::col_3, "col_3s");
    expectColumn(t.datas, t.col_4s, &sheet6_RowData::col_4, "col_4s");
}

TEST(Sheet6Table, RowsHoldTheirTexts) {
    struct Case {
        int row;
        std::string text;
    };
    // Two rows from each half of the table, 0 and 3 for the elite monsters and 5 and 7 for the
    // bosses. Only the text is compared, as the other columns are the same throughout each half
    // and are checked in the next test.
    const std::vector<Case> cases = {
        {0,
         "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红1}{事件}{怪物种}{色}，战斗开始{换行}你发现自己"
         "的实力远不如{红1}{事件}{怪物种}{色}，既拔腿逃跑成功了。"},
        {3,
         "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红1}{事件}{怪物种}{色}，战斗开始{换行}巧的是，附"
         "近的一位战士{随机救星}优先攻击了{红1}{事件}{怪物种}{色}。{换行}你很无奈的离开了"},
        {5,
         "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红3}{事件}{怪物种}{怪物名}{色}，战斗开始{换行}你"
         "苦战到最后一刻，眼看就要被{红3}{事件}{怪物种}{怪物名}{色}倒下时，一位神秘英雄冲了上来使"
         "用了{随机技能}，直接秒杀了{红3}{事件}{怪物种}{怪物名}{色}"},
        {7,
         "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红3}{事件}{怪物种}{怪物名}{色}，战斗开始{换行}巧"
         "的是，附近的一位战士{随机救星}优先攻击了{红3}{事件}{怪物种}{怪物名}{色}。{换行}你很无奈"
         "的离开了"},
    };
    const sheet6& table = sheet6::instanse();
    for (const Case& c : cases) {
        // Reads the column list instead of the rows; ColumnListsFollowTheRows ensures that the two
        // agree.
        EXPECT_EQ(table.col_3s[c.row], c.text) << "row " << c.row;
    }
}

TEST(Sheet6Table, EliteRowsPrecedeBossRowsAndNoneKills) {
    const sheet6& table = sheet6::instanse();
    for (std::size_t i = 0; i < table.datas.size(); ++i) {
        const sheet6_RowData& row = table.datas[i];
        // Splits the 8 rows in the middle: 0 to 3 belong to the elite class, 4 to 7 to the bosses.
        // The two names must be spelled as in col_2 of the event table.
        EXPECT_EQ(row.col_1, i < 4 ? "精英怪物" : "BOSS") << "row " << i;
        EXPECT_EQ(row.col_2, "副本，平原，草原，海边，树林") << "row " << i;
        EXPECT_EQ(row.col_4, "") << "row " << i;
        // This placeholder ends the defeat texts of the event table, such as the second text of
        // row 0. In these rows the player gets away, so it must not appear.
        EXPECT_EQ(row.col_3.find("{处理死亡}"), std::string::npos) << "row " << i;
        EXPECT_TRUE(bracesBalanced(row.col_3)) << "row " << i << ": " << row.col_3;
    }
}

// Summonable monster table.

TEST(Sheet7Table, InitFillsColumnsInOrder) {
    // The seventh column is text although it stands between numbers: it holds a range such as
    // "10-30".
    const sheet7_RowData row = sheet7_RowData::init(1, "2", "3", "4", 5, 6, "7", 8);
    EXPECT_EQ(row.col_1, 1);
    EXPECT_EQ(row.col_2, "2");
    EXPECT_EQ(row.col_3, "3");
    EXPECT_EQ(row.col_4, "4");
    EXPECT_EQ(row.col_5, 5);
    EXPECT_EQ(row.col_6, 6);
    EXPECT_EQ(row.col_7, "7");
    EXPECT_EQ(row.col_8, 8);
}

TEST(Sheet7Table, ColumnListsFollowTheRows) {
    const sheet7& t = sheet7::instanse();
    expectColumn(t.datas, t.col_1s, &sheet7_RowData::col_1, "col_1s");
    expectColumn(t.datas, t.col_2s, &sheet7_RowData::col_2, "col_2s");
    expectColumn(t.datas, t.col_3s, &sheet7_RowData::col_3, "col_3s");
    expectColumn(t.datas, t.col_4s, &sheet7_RowData::col_4, "col_4s");
    expectColumn(t.datas, t.col_5s, &sheet7_RowData::col_5, "col_5s");
    expectColumn(t.datas, t.col_6s, &sheet7_RowData::col_6, "col_6s");
    expectColumn(t.datas, t.col_7s, &sheet7_RowData::col_7, "col_7s");
    expectColumn(t.datas, t.col_8s, &sheet7_RowData::col_8, "col_8s");
}

// Turns the ids in col_4 into names through the monster table, so a wrong id shows up as a wrong
// species and not as a bare number.
TEST(Sheet7Table, EachGreatMonsterNeedsItsThreeSpecies) {
    struct Case {
        std::string name;
        std::vector<std::string> species;
    };
    const std::vector<Case> cases = {
        {"三首魔狼", {"恶狼", "恶魔", "吃人兽"}},   {"史莱姆魔帝", {"史莱姆", "邪魔", "恶魔"}},
        {"万恶之源", {"蜈蚣", "魔眼", "邪魔"}},     {"异魔", {"蝙蝠", "食人蚁", "魔眼"}},
        {"玄武", {"吃货蛇", "坚岩龟", "水魔"}},     {"不死鸟", {"火魔", "陆行鸟", "大头鸟"}},
        {"幽魂女王", {"大眼蜘蛛", "心魔", "灵狐"}}, {"山兽神", {"山猪", "兽人", "锯齿兽"}},
    };
    const sheet7& table = sheet7::instanse();
    const sheet5& monsters = sheet5::instanse();
    // Must stop the test on a mismatch, since the loop indexes `datas` by the number of cases.
    ASSERT_EQ(table.datas.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const sheet7_RowData& row = table.datas[i];
        EXPECT_EQ(row.col_3, cases[i].name);
        std::vector<std::string> species;
        std::istringstream ids(row.col_4);
        // Splits at the commas; the last id ends with the text itself. "9,19,30" would give 9, 19
        // and 30, hence the indexes 8, 18 and 29.
        for (std::string id; std::getline(ids, id, ',');) {
            // Ids count from 1 and rows from 0. stoi throws when a piece holds no number, which
            // also fails the test.
            const int index = std::stoi(id) - 1;
            // Both bounds are asserted before the lookup because operator[] on a vector does no
            // checking. An id of 0 gives index -1 and stops here.
            ASSERT_GE(index, 0) << row.col_4;
            ASSERT_LT(index, static_cast<int>(monsters.datas.size())) << row.col_4;
            species.push_back(monsters.datas[index].col_2);
        }
        // The order counts too: the same three species listed in another order would fail.
        EXPECT_EQ(species, cases[i].species) << row.col_3;
    }
}

TEST(Sheet7Table, EveryRowSharesTheFixedColumns) {
    const sheet7& table = sheet7::instanse();
    for (std::size_t i = 0; i < table.datas.size(); ++i) {
        const sheet7_RowData& row = table.datas[i];
        // The expected row borrows its name and its id list from the row under test, so those two
        // columns match by construction and the comparison really checks the other six. The
        // borrowed two are covered by the species test above.
        EXPECT_EQ(row, sheet7_RowData::init(static_cast<int>(i) + 1, "魔兽", row.col_3, row.col_4,
                                            5, 1000000, "10-30", 200))
            << row.col_3;
    }
}
