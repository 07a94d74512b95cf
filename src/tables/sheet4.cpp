/*
 * Holds the partner rows and serves them through one shared, constant table that is filled on the
 * first call of instanse. The constructor hands over to start, which writes the rows first and
 * derives the column vectors from them, so a partner sits at the same index in each vector.
 */
#include "tables/sheet4.h"

#include <utility>

namespace Excel {

sheet4_RowData sheet4_RowData::init(std::int32_t col_1, std::string col_2, std::int32_t col_3,
                                    std::int32_t col_4, std::int32_t col_5, std::int32_t col_6,
                                    std::int32_t col_7) {
    // Arguments are matched to members by position alone, so their order here must follow the
    // struct.
    return sheet4_RowData{col_1, std::move(col_2), col_3, col_4, col_5, col_6, col_7};
}

sheet4_RowData sheet4_RowData::clone(const sheet4_RowData& item) {
    return item;
}

const sheet4& sheet4::instanse() {
    // If filling the table throws, the static counts as not built and the next call tries again.
    static const sheet4 table;
    return table;
}

sheet4::sheet4() {
    start();
}

void sheet4::start() {
    // Rows laid out as the table reads; long texts stay unbroken.
    // clang-format off
    datas.push_back(sheet4_RowData::init(1, "初级战士", 300, 50, 33, 16, 5));
    // The last four columns follow from the row number: col_4 is 50 times col_1, and col_5, col_6
    // and col_7 are two thirds, one third and a tenth of col_4, rounded down. Row 2 gives 100, 66,
    // 33 and 10.
    datas.push_back(sheet4_RowData::init(2, "初级盗贼", 250, 100, 66, 33, 10));
    datas.push_back(sheet4_RowData::init(3, "初级魔法师", 200, 150, 100, 50, 15));
    datas.push_back(sheet4_RowData::init(4, "初级牧师", 260, 200, 133, 66, 20));
    // Each rank takes four rows in the order 战士, 盗贼, 魔法师, 牧师, so the same class recurs four
    // positions later. col_3 does not rise with position: it drops from 600 to 400 within this
    // rank.
    datas.push_back(sheet4_RowData::init(5, "高级战士", 600, 250, 166, 83, 25));
    datas.push_back(sheet4_RowData::init(6, "高级盗贼", 500, 300, 200, 100, 30));
    datas.push_back(sheet4_RowData::init(7, "高级魔法师", 400, 350, 233, 116, 35));
    datas.push_back(sheet4_RowData::init(8, "高级牧师", 520, 400, 266, 133, 40));
    datas.push_back(sheet4_RowData::init(9, "专家级战士", 1200, 450, 300, 150, 45));
    datas.push_back(sheet4_RowData::init(10, "专家级盗贼", 1000, 500, 333, 166, 50));
    datas.push_back(sheet4_RowData::init(11, "专家级魔法师", 800, 550, 366, 183, 55));
    datas.push_back(sheet4_RowData::init(12, "专家级牧师", 1040, 600, 400, 200, 60));
    datas.push_back(sheet4_RowData::init(13, "大师级战士", 2200, 650, 433, 216, 65));
    datas.push_back(sheet4_RowData::init(14, "大师级盗贼", 2000, 700, 466, 233, 70));
    datas.push_back(sheet4_RowData::init(15, "大师级魔法师", 1600, 750, 500, 250, 75));
    datas.push_back(sheet4_RowData::init(16, "大师级牧师", 2080, 800, 533, 266, 80));
    datas.push_back(sheet4_RowData::init(17, "英雄级战士", 4400, 850, 566, 283, 85));
    datas.push_back(sheet4_RowData::init(18, "英雄级盗贼", 4000, 900, 600, 300, 90));
    datas.push_back(sheet4_RowData::init(19, "英雄级魔法师", 3400, 950, 633, 316, 95));
    datas.push_back(sheet4_RowData::init(20, "英雄级牧师", 4160, 1000, 666, 333, 100));
    // clang-format on

    for (const sheet4_RowData& row : datas) {
        col_1s.push_back(row.col_1);
        col_2s.push_back(row.col_2);
        col_3s.push_back(row.col_3);
        col_4s.push_back(row.col_4);
        col_5s.push_back(row.col_5);
        col_6s.push_back(row.col_6);
        col_7s.push_back(row.col_7);
    }
}

}  // namespace Excel
