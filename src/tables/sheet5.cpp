/*
 * Supplies the ordinary monster species as a constant table, created on demand by instanse and
 * filled by start through the constructor. Each row ties a species to a personal name, an
 * occupation and three card thresholds, and the columns are then repeated as separate vectors for
 * access by index. The position is part of the data: ids, card indexes and the id lists in sheet7
 * all depend on it, so inserting or reordering rows changes what they refer to.
 */
#include "tables/sheet5.h"

#include <utility>

namespace Excel {

sheet5_RowData sheet5_RowData::init(std::int32_t col_1, std::string col_2, std::string col_3,
                                    std::string col_4, std::int32_t col_5, std::int32_t col_6,
                                    std::int32_t col_7) {
    // All three texts are by-value parameters, so each can be moved into the row; the parameters
    // are not read again afterwards.
    return sheet5_RowData{col_1, std::move(col_2), std::move(col_3), std::move(col_4), col_5, col_6,
                          col_7};
}

sheet5_RowData sheet5_RowData::clone(const sheet5_RowData& item) {
    return item;
}

const sheet5& sheet5::instanse() {
    static const sheet5 table;
    return table;
}

sheet5::sheet5() {
    start();
}

// The thresholds are 50, 5 and 2 in each row, so the rows differ by id and texts alone.
void sheet5::start() {
    // Rows laid out as the table reads; long texts stay unbroken.
    // clang-format off
    datas.push_back(sheet5_RowData::init(1, "恶狼", "耶梦", "商人", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(2, "史莱姆", "芬", "战士", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(3, "蝙蝠", "乔森", "法师", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(4, "蜈蚣", "苏尔", "猎人", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(5, "吃人兽", "尼德", "牧师", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(6, "食人蚁", "托提", "勇者", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(7, "恶魔", "米德", "面包店长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(8, "魔眼", "安格尔", "武器店长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(9, "吃货蛇", "阿斯", "防具店长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(10, "大眼蜘蛛", "加德", "饰品店长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(11, "变异蛙", "尼尔", "合成店长", 50, 5, 2));
    // Personal names are not unique: 海姆 appears here and again in row 22. The species name or the
    // id identifies a row.
    datas.push_back(sheet5_RowData::init(12, "长腿蟑螂", "海姆", "道具店长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(13, "巨魔", "特尔", "村长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(14, "吐舌兽", "霍格", "镇长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(15, "木乃伊", "加姆", "平民", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(16, "水魔", "加尔", "智者", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(17, "心魔", "伯达", "赏金公会长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(18, "火魔", "加尔德", "商会会长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(19, "坚岩龟", "洛基", "流浪汉", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(20, "防御猬", "穆斯", "城镇守卫", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(21, "灵狐", "贝尔", "骑士", 50, 5, 2));
    // The occupations start over here after 21 entries, so row 22 has the one of row 1 and row 30
    // the one of row 9.
    datas.push_back(sheet5_RowData::init(22, "地精", "海姆", "商人", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(23, "邪魔", "弗雷", "战士", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(24, "陆行鸟", "尼德", "法师", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(25, "山猪", "霍格", "猎人", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(26, "大头鸟", "维达", "牧师", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(27, "人马", "纳维", "勇者", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(28, "兽人", "阿雷", "面包店长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(29, "锯齿兽", "米格", "武器店长", 50, 5, 2));
    datas.push_back(sheet5_RowData::init(30, "剧毒飞蛾", "达奇", "防具店长", 50, 5, 2));
    // clang-format on

    for (const sheet5_RowData& row : datas) {
        // Each push adds one entry per vector and row; leaving a column out would give that vector
        // a different length from datas.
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
