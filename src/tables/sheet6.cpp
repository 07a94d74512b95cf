/*
 * Keeps the story templates for lost battles as a constant table of text rows, built when instanse
 * is first called. No row has a numeric id, so a story is found by its monster class in col_1 or
 * by its position. The names in braces are stored as plain text; nothing here replaces them.
 */
#include "tables/sheet6.h"

#include <utility>

namespace Excel {

sheet6_RowData sheet6_RowData::init(std::string col_1, std::string col_2, std::string col_3,
                                    std::string col_4) {
    return sheet6_RowData{std::move(col_1), std::move(col_2), std::move(col_3), std::move(col_4)};
}

sheet6_RowData sheet6_RowData::clone(const sheet6_RowData& item) {
    return item;
}

const sheet6& sheet6::instanse() {
    static const sheet6 table;
    return table;
}

sheet6::sheet6() {
    start();
}

// The area list in col_2 is one string with full-width commas between the names, and it is the
// same in each row.
void sheet6::start() {
    // Rows laid out as the table reads; long texts stay unbroken.
    // clang-format off
    datas.push_back(sheet6_RowData::init(
        "精英怪物", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红1}{事件}{怪物种}{色}，战斗开始{换行}你发现自己的实力远不如{红1}{事件}{怪物种}{色}，既拔腿逃跑成功了。",
        ""));
    // This variant needs a skill for {随机技能}, a placeholder that the first story does not use.
    datas.push_back(sheet6_RowData::init(
        "精英怪物", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红1}{事件}{怪物种}{色}，战斗开始{换行}你苦战到最后一刻，眼看就要被{红1}{事件}{怪物种}{色}倒下时，一位神秘英雄冲了上来使用了{随机技能}，直接秒杀了{红1}{事件}{怪物种}{色}",
        ""));
    datas.push_back(sheet6_RowData::init(
        "精英怪物", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红1}{事件}{怪物种}{色}，战斗开始{换行}你正准备对{红1}{事件}{怪物种}{色}进行偷袭，可惜被{红1}{事件}{怪物种}{色}觉察到了你的脚步声。{换行}感觉到危机的{红1}{事件}{怪物种}{色}迅速逃离了你的视线。",
        ""));
    // {随机救星} stands for the warrior who attacks first, and appears in this variant and its BOSS
    // counterpart.
    datas.push_back(sheet6_RowData::init(
        "精英怪物", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红1}{事件}{怪物种}{色}，战斗开始{换行}巧的是，附近的一位战士{随机救星}优先攻击了{红1}{事件}{怪物种}{色}。{换行}你很无奈的离开了",
        ""));
    // The BOSS rows repeat the four outcomes in the same order, so position i + 4 matches position
    // i. They use {红3} in place of {红1} and add {怪物名} after {怪物种}, so a change to one story's
    // wording usually belongs in both.
    datas.push_back(sheet6_RowData::init(
        "BOSS", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红3}{事件}{怪物种}{怪物名}{色}，战斗开始{换行}你发现自己的实力远不如{红3}{事件}{怪物种}{怪物名}{色}，既拔腿逃跑成功了。",
        ""));
    datas.push_back(sheet6_RowData::init(
        "BOSS", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红3}{事件}{怪物种}{怪物名}{色}，战斗开始{换行}你苦战到最后一刻，眼看就要被{红3}{事件}{怪物种}{怪物名}{色}倒下时，一位神秘英雄冲了上来使用了{随机技能}，直接秒杀了{红3}{事件}{怪物种}{怪物名}{色}",
        ""));
    datas.push_back(sheet6_RowData::init(
        "BOSS", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红3}{事件}{怪物种}{怪物名}{色}，战斗开始{换行}你正准备对{红3}{事件}{怪物种}{怪物名}{色}进行偷袭，可惜被{红3}{事件}{怪物种}{怪物名}{色}觉察到了你的脚步声。{换行}感觉到危机的{红3}{事件}{怪物种}{怪物名}{色}迅速逃离了你的视线。",
        ""));
    datas.push_back(sheet6_RowData::init(
        "BOSS", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红3}{事件}{怪物种}{怪物名}{色}，战斗开始{换行}巧的是，附近的一位战士{随机救星}优先攻击了{红3}{事件}{怪物种}{怪物名}{色}。{换行}你很无奈的离开了",
        ""));
    // clang-format on

    for (const sheet6_RowData& row : datas) {
        // The templates are copied in full, so the column vectors own their texts independently of
        // datas.
        col_1s.push_back(row.col_1);
        col_2s.push_back(row.col_2);
        col_3s.push_back(row.col_3);
        col_4s.push_back(row.col_4);
    }
}

}  // namespace Excel
