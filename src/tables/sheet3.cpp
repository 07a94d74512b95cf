/*
 * Builds the item table in memory once and hands out a read-only reference to it. The first call
 * of instanse runs the constructor, which runs start; start appends the rows to datas and then
 * copies them field by field into one vector per column. Index i therefore means the same item in
 * datas and in every column vector, and col_1 there is i + 1. A new column needs matching changes
 * in the struct, init, the rows and the copying loop.
 */
#include "tables/sheet3.h"

#include <utility>

namespace Excel {

sheet3_RowData sheet3_RowData::init(std::int32_t col_1, std::string col_2, std::int32_t col_3,
                                    std::int32_t col_4, std::int32_t col_5, std::int32_t col_6,
                                    std::int32_t col_7, std::int32_t col_8, std::int32_t col_9,
                                    std::int32_t col_10, std::int32_t col_11, std::int32_t col_12,
                                    std::int32_t col_13, std::int32_t col_14) {
    // The braces fill the members in the order the struct declares them, so both orders must stay
    // in step; a swap of two integer columns would still compile. col_2 arrived by value, so
    // moving it passes on its buffer instead of copying the name.
    return sheet3_RowData{col_1, std::move(col_2), col_3,  col_4,  col_5,  col_6, col_7, col_8,
                          col_9, col_10,           col_11, col_12, col_13, col_14};
}

sheet3_RowData sheet3_RowData::clone(const sheet3_RowData& item) {
    // Returning the const reference by value copy-constructs the row, name included, so changes to
    // the result never reach the table.
    return item;
}

const sheet3& sheet3::instanse() {
    // A function-local static is initialised when control first passes here, and the language
    // makes simultaneous first callers wait for that one construction.
    static const sheet3 table;
    return table;
}

sheet3::sheet3() {
    start();
}

// Must run once per object: it appends without clearing, so a second run would leave 86 rows.
void sheet3::start() {
    // Rows laid out as the table reads; long texts stay unbroken.
    // clang-format off
    datas.push_back(sheet3_RowData::init(1, "长剑", 1, 53, 10, 8, 31, 8, 0, 0, 0, 0, 0, 0));
    // In weapon and armour rows col_5 is a fifth of col_4 with the fraction dropped: 106 / 5 gives
    // 21 here. In each row of the table col_6 equals the sum of col_8 to col_14, and a weapon
    // carries it all in col_8.
    datas.push_back(sheet3_RowData::init(2, "精良长剑", 1, 106, 21, 16, 63, 16, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(3, "宽剑", 1, 213, 42, 32, 127, 32, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(4, "精良宽剑", 1, 426, 85, 64, 255, 64, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(5, "十字军剑", 1, 640, 128, 96, 384, 96, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(6, "精良十字军剑", 1, 853, 170, 128, 511, 128, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(7, "皇家骑士剑", 1, 1280, 256, 192, 768, 192, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(8, "胜利之剑", 1, 1813, 362, 272, 1088, 272, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(9, "神圣之剑", 1, 2240, 448, 336, 1344, 336, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(10, "王者圣剑", 1, 2986, 597, 448, 1792, 448, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(11, "神圣判决", 1, 3840, 768, 576, 2304, 576, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(12, "雷霆之怒", 1, 4800, 960, 720, 2880, 720, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(13, "光辉圣剑", 1, 5866, 1173, 880, 3520, 880, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(14, "暗影死神之刃", 1, 7040, 1408, 1056, 4224, 1056, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(15, "剧毒魔龙之刃", 1, 8320, 1664, 1248, 4992, 1248, 0, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(16, "破灭之光", 1, 9706, 1941, 1456, 5824, 1456, 0, 0, 0, 0, 0, 0));
    // Armour carries its value in col_9 and leaves col_8 at 0. col_7 is three fifths of col_4 in
    // these rows, so 50 gives 30.
    datas.push_back(sheet3_RowData::init(17, "皮甲", 2, 50, 10, 4, 30, 0, 4, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(18, "精良皮甲", 2, 100, 20, 8, 60, 0, 8, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(19, "胸甲", 2, 200, 40, 16, 120, 0, 16, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(20, "精良胸甲", 2, 400, 80, 32, 240, 0, 32, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(21, "十字军重甲", 2, 600, 120, 48, 360, 0, 48, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(22, "精良十字军重甲", 2, 800, 160, 64, 480, 0, 64, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(23, "皇家护甲", 2, 1200, 240, 96, 720, 0, 96, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(24, "胜利护甲", 2, 1700, 340, 136, 1020, 0, 136, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(25, "神圣护甲", 2, 2100, 420, 168, 1260, 0, 168, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(26, "王者战甲", 2, 2800, 560, 224, 1680, 0, 224, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(27, "雷霆战甲", 2, 3600, 720, 288, 2160, 0, 288, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(28, "判决者铠甲", 2, 4500, 900, 360, 2700, 0, 360, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(29, "光辉铠甲", 2, 5500, 1100, 440, 3300, 0, 440, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(30, "死神魔甲", 2, 6600, 1320, 528, 3960, 0, 528, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(31, "剧毒魔龙甲", 2, 7800, 1560, 624, 4680, 0, 624, 0, 0, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(32, "破灭战神之甲", 2, 9100, 1820, 728, 5460, 0, 728, 0, 0, 0, 0, 0));
    // Artifacts split a total of 10 over col_10, col_11 and col_12, here 5 + 5 + 0.
    datas.push_back(sheet3_RowData::init(33, "英雄号角", 3, 0, 0, 10, 0, 0, 0, 5, 5, 0, 0, 0));
    datas.push_back(sheet3_RowData::init(34, "魔戒", 3, 0, 0, 10, 0, 0, 0, 0, 0, 10, 0, 0));
    datas.push_back(sheet3_RowData::init(35, "北境护手", 3, 0, 0, 10, 0, 0, 0, 5, 0, 5, 0, 0));
    datas.push_back(sheet3_RowData::init(36, "战神贴纸", 3, 0, 0, 10, 0, 0, 0, 0, 5, 5, 0, 0));
    datas.push_back(sheet3_RowData::init(37, "死神披风", 3, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 0));
    // Mounts split col_6 over the last two columns: 20 + 100 makes 120 here, and 280 + 1500 makes
    // 1780 in the last row.
    datas.push_back(sheet3_RowData::init(38, "野马", 4, 0, 0, 120, 0, 0, 0, 0, 0, 0, 20, 100));
    datas.push_back(sheet3_RowData::init(39, "骏马", 4, 0, 0, 240, 0, 0, 0, 0, 0, 0, 40, 200));
    datas.push_back(sheet3_RowData::init(40, "军用战马", 4, 0, 0, 480, 0, 0, 0, 0, 0, 0, 80, 400));
    datas.push_back(sheet3_RowData::init(41, "皇家战马", 4, 0, 0, 720, 0, 0, 0, 0, 0, 0, 120, 600));
    datas.push_back(sheet3_RowData::init(42, "独角兽", 4, 0, 0, 1200, 0, 0, 0, 0, 0, 0, 200, 1000));
    datas.push_back(sheet3_RowData::init(43, "流星天角兽", 4, 0, 0, 1780, 0, 0, 0, 0, 0, 0, 280, 1500));
    // clang-format on

    for (const sheet3_RowData& row : datas) {
        // Copying starts after the last row is in, in row order, which is what keeps the column
        // vectors aligned with datas.
        col_1s.push_back(row.col_1);
        col_2s.push_back(row.col_2);
        col_3s.push_back(row.col_3);
        col_4s.push_back(row.col_4);
        col_5s.push_back(row.col_5);
        col_6s.push_back(row.col_6);
        col_7s.push_back(row.col_7);
        col_8s.push_back(row.col_8);
        col_9s.push_back(row.col_9);
        col_10s.push_back(row.col_10);
        col_11s.push_back(row.col_11);
        col_12s.push_back(row.col_12);
        col_13s.push_back(row.col_13);
        col_14s.push_back(row.col_14);
    }
}

}  // namespace Excel
