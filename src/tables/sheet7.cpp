/*
 * Lists the great monsters and the species whose cards summon them, in one constant table that
 * instanse creates at its first call. start fills the rows and then the column vectors, in the
 * same order. The link to sheet5 is text in col_4, so a reader has to split it and turn each id
 * into a position.
 */
#include "tables/sheet7.h"

#include <utility>

namespace Excel {

sheet7_RowData sheet7_RowData::init(std::int32_t col_1, std::string col_2, std::string col_3,
                                    std::string col_4, std::int32_t col_5, std::int32_t col_6,
                                    std::string col_7, std::int32_t col_8) {
    return sheet7_RowData{
        col_1, std::move(col_2), std::move(col_3), std::move(col_4), col_5, col_6, std::move(col_7),
        col_8};
}

sheet7_RowData sheet7_RowData::clone(const sheet7_RowData& item) {
    return item;
}

const sheet7& sheet7::instanse() {
    static const sheet7 table;
    return table;
}

sheet7::sheet7() {
    start();
}

void sheet7::start() {
    // Rows laid out as the table reads; long texts stay unbroken.
    // clang-format off
    datas.push_back(sheet7_RowData::init(1, "魔兽", "三首魔狼", "1,7,5", 5, 1000000, "10-30", 200));
    // Ids here are 1-based: "2,23,7" means 史莱姆, 邪魔 and 恶魔, at positions 1, 22 and 6 of sheet5. The
    // ids are not sorted, and a species may serve several monsters, as 7 does in rows 1 and 2.
    datas.push_back(sheet7_RowData::init(2, "魔兽", "史莱姆魔帝", "2,23,7", 5, 1000000, "10-30", 200));
    datas.push_back(sheet7_RowData::init(3, "魔兽", "万恶之源", "4,8,23", 5, 1000000, "10-30", 200));
    datas.push_back(sheet7_RowData::init(4, "魔兽", "异魔", "3,6,8", 5, 1000000, "10-30", 200));
    datas.push_back(sheet7_RowData::init(5, "魔兽", "玄武", "9,19,16", 5, 1000000, "10-30", 200));
    datas.push_back(sheet7_RowData::init(6, "魔兽", "不死鸟", "18,24,26", 5, 1000000, "10-30", 200));
    datas.push_back(sheet7_RowData::init(7, "魔兽", "幽魂女王", "10,17,21", 5, 1000000, "10-30", 200));
    datas.push_back(sheet7_RowData::init(8, "魔兽", "山兽神", "25,28,29", 5, 1000000, "10-30", 200));
    // clang-format on

    for (const sheet7_RowData& row : datas) {
        // The five columns after the name and id list are not all numbers: col_7 stays text such
        // as "10-30".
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
