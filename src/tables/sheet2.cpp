/*
 * Builds the skill table from rows written in the code. The first call to instanse constructs the
 * table, and its constructor runs start, which appends 44 rows and then copies each of the eight
 * columns into its own list. In each row col_1 is the position plus one and col_7 is the sum of
 * col_4 and col_5, so an edit to one of these figures has to carry over to the others.
 */
#include "tables/sheet2.h"

#include <utility>

namespace Excel {

// Arguments fill the struct by position. col_4 and col_5 are both floats side by side, so swapping
// them compiles and moves a bonus from attack to defence.
sheet2_RowData sheet2_RowData::init(std::int32_t col_1, std::string col_2, std::string col_3,
                                    float col_4, float col_5, std::int32_t col_6, float col_7,
                                    std::int32_t col_8) {
    return sheet2_RowData{col_1, std::move(col_2), std::move(col_3), col_4, col_5, col_6, col_7,
                          col_8};
}

// Hands back an independent copy; the table's own row is not affected by changes to it.
sheet2_RowData sheet2_RowData::clone(const sheet2_RowData& item) {
    return item;
}

const sheet2& sheet2::instanse() {
    // Built on the first call and const from then on; later calls return the same object.
    static const sheet2 table;
    return table;
}

sheet2::sheet2() {
    start();
}

// Appends without clearing, so it may run only once per table. Rows are drawn by position from the
// front, so inserting or moving one changes which skills are reachable as well as breaking the
// numbering in col_1.
void sheet2::start() {
    // Rows laid out as the table reads; long texts stay unbroken.
    // clang-format off
    datas.push_back(sheet2_RowData::init(1, "防御", "", 0.0f, 0.05f, 3, 0.05f, 940));
    // The bonus sits in col_4 here and in col_5 in the row above; col_7 is 0.05 in both, as 0.05 +
    // 0 and 0 + 0.05.
    datas.push_back(sheet2_RowData::init(2, "暴击", "", 0.05f, 0.0f, 8, 0.05f, 940));
    datas.push_back(sheet2_RowData::init(3, "躲闪", "", 0.0f, 0.05f, 13, 0.05f, 940));
    datas.push_back(sheet2_RowData::init(4, "精准", "", 0.05f, 0.0f, 18, 0.05f, 940));
    datas.push_back(sheet2_RowData::init(5, "反击", "", 0.05f, 0.0f, 23, 0.05f, 940));
    datas.push_back(sheet2_RowData::init(6, "破甲", "", 0.05f, 0.0f, 28, 0.05f, 940));
    datas.push_back(sheet2_RowData::init(7, "连杀", "", 0.05f, 0.0f, 33, 0.05f, 940));
    datas.push_back(sheet2_RowData::init(8, "斩杀", "", 0.05f, 0.0f, 38, 0.05f, 940));
    // col_7 doubles to 0.1 from here, and col_8 goes from 940 to 1880. Rows with the same col_7
    // share the same col_8 throughout the table.
    datas.push_back(sheet2_RowData::init(9, "精力分流", "", 0.0f, 0.1f, 43, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(10, "乘胜追击", "", 0.0f, 0.1f, 48, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(11, "狂怒", "", 0.1f, 0.0f, 53, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(12, "奥义", "", 0.1f, 0.0f, 58, 0.1f, 1880));
    // The one row with both bonuses filled: 0.1 + 0.1 gives 0.2, the highest col_7 in the table.
    datas.push_back(sheet2_RowData::init(13, "觉醒", "", 0.1f, 0.1f, 63, 0.2f, 3761));
    // Back to 0.1 after the peak, so a later position doesn't always mean a larger bonus.
    datas.push_back(sheet2_RowData::init(14, "专家防御", "", 0.0f, 0.1f, 68, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(15, "专家暴击", "", 0.1f, 0.0f, 73, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(16, "专家躲闪", "", 0.0f, 0.1f, 78, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(17, "专家精准", "", 0.1f, 0.0f, 83, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(18, "专家反击", "", 0.1f, 0.0f, 88, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(19, "专家破甲", "", 0.1f, 0.0f, 93, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(20, "专家连杀", "", 0.1f, 0.0f, 98, 0.1f, 1880));
    datas.push_back(sheet2_RowData::init(21, "专家斩杀", "", 0.1f, 0.0f, 103, 0.1f, 1880));
    // Eight rows at 0.15 follow, up to position 28. Up to there col_6 rises by 5 a row, from 3 in
    // the first to 143 in the last.
    datas.push_back(sheet2_RowData::init(22, "大师防御", "", 0.0f, 0.15f, 108, 0.15f, 2821));
    datas.push_back(sheet2_RowData::init(23, "大师暴击", "", 0.15f, 0.0f, 113, 0.15f, 2821));
    datas.push_back(sheet2_RowData::init(24, "大师躲闪", "", 0.0f, 0.15f, 118, 0.15f, 2821));
    datas.push_back(sheet2_RowData::init(25, "大师精准", "", 0.15f, 0.0f, 123, 0.15f, 2821));
    datas.push_back(sheet2_RowData::init(26, "大师反击", "", 0.15f, 0.0f, 128, 0.15f, 2821));
    datas.push_back(sheet2_RowData::init(27, "大师破甲", "", 0.15f, 0.0f, 133, 0.15f, 2821));
    datas.push_back(sheet2_RowData::init(28, "大师连杀", "", 0.15f, 0.0f, 138, 0.15f, 2821));
    datas.push_back(sheet2_RowData::init(29, "大师斩杀", "", 0.15f, 0.0f, 143, 0.15f, 2821));
    // From position 29 on, col_6 is 0 and col_7 falls to 0.02, so the smallest bonuses stand at
    // the end of the table.
    datas.push_back(sheet2_RowData::init(30, "盾击", "", 0.0f, 0.02f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(31, "顺势斩", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(32, "冲撞", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(33, "毁灭爆击", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(34, "连环迷雾", "", 0.0f, 0.02f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(35, "急速双刺", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(36, "剧毒一击", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(37, "分身", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(38, "能量护盾", "", 0.0f, 0.02f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(39, "火球术", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(40, "加速术", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(41, "召唤火龙", "", 0.02f, 0.0f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(42, "恢复术", "", 0.0f, 0.02f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(43, "群体治疗术", "", 0.0f, 0.02f, 0, 0.02f, 376));
    datas.push_back(sheet2_RowData::init(44, "神恩", "", 0.0f, 0.02f, 0, 0.02f, 376));
    // clang-format on

    for (const sheet2_RowData& row : datas) {
        // Copies row by row, which keeps index i the same skill in all eight lists and in datas.
        // It has to stay below the last push_back, or the lists would come out shorter than datas.
        col_1s.push_back(row.col_1);
        col_2s.push_back(row.col_2);
        col_3s.push_back(row.col_3);
        col_4s.push_back(row.col_4);
        col_5s.push_back(row.col_5);
        col_6s.push_back(row.col_6);
        col_7s.push_back(row.col_7);
        col_8s.push_back(row.col_8);
    }
}

}  // namespace Excel
