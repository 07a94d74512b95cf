/*
 * Builds the event table from rows written in the code. The first call to instanse constructs the
 * single table, whose constructor runs start; that appends 22 rows to datas and then copies each
 * column into a list of its own. Afterwards datas and the six column lists share one index, and
 * callers get the table as const.
 */
#include "tables/sheet1.h"

#include <utility>

namespace Excel {

// The arguments fill the struct by position, so their order must match its member order. All six
// are strings, and the compiler won't notice two that are swapped.
sheet1_RowData sheet1_RowData::init(std::string col_1, std::string col_2, std::string col_3,
                                    std::string col_4, std::string col_5, std::string col_6) {
    return sheet1_RowData{std::move(col_1), std::move(col_2), std::move(col_3),
                          std::move(col_4), std::move(col_5), std::move(col_6)};
}

sheet1_RowData sheet1_RowData::clone(const sheet1_RowData& item) {
    // Returns a copy, so changing it leaves the table as it was.
    return item;
}

const sheet1& sheet1::instanse() {
    // Constructed once, even if several threads call at the same time, and kept until the program
    // ends, so references to rows stay valid.
    static const sheet1 table;
    return table;
}

sheet1::sheet1() {
    start();
}

// Only appends, so a second run would double the rows and columns. New rows belong at the end: one
// inserted before the first three would shift the positions of the monster classes.
void sheet1::start() {
    // Rows laid out as the table reads; long texts stay unbroken.
    // clang-format off
    datas.push_back(sheet1_RowData::init(
        "eventBattle", "小怪", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{黄1}小怪{怪物种}{色}，战斗开始{换行}你成功的击杀了{黄1}小怪{怪物种}{色}{换行}{换行}经验+{黄1}{获得经验}{色}  {换行}金钱+{黄1}{获得金钱}{色}{换行}{换行}",
        "你遭遇了{红1}小怪{怪物种}{色}，战斗开始{换行}你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventBattle", "精英怪物", "副本，平原，草原，海边，树林",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红1}精英怪物{怪物种}{色}，战斗开始{换行}你成功的击杀了{红1}精英怪物{怪物种}{色}{换行}{换行}经验+{黄1}{获得经验}{色}   {换行}基础材料+{黄1}{获得基础材料}{色}  {换行}",
        "你遭遇了{红2}精英怪物{怪物种}{色}，战斗开始{换行}你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}",
        ""));
    // Position 2. Its keys hold just "副本", so the key "平原" leads to rows 0 and 1 but not here,
    // while "副本" leads to all three.
    datas.push_back(sheet1_RowData::init(
        "eventBattle", "BOSS", "副本",
        "你来到了{绿1}{地方名}{色}{换行}你遭遇了{红3}BOSS{怪物种}{怪物名}{色}，战斗开始{换行}你成功的击杀了{红3}BOSS{怪物种}{怪物名}{色}{换行}{换行}经验+{黄1}{获得经验}{色}{换行}珍稀材料+{黄1}{获得珍稀材料}{色}  {换行}",
        "你遭遇了{红3}BOSS{怪物种}{怪物名}{色}，战斗开始{换行}你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}",
        ""));
    // Keys match as parts of the text: "魔王" is found both here and in the next row, "挑战魔王" only in
    // the next.
    datas.push_back(sheet1_RowData::init(
        "eventBigBoss", "魔王", "魔王城堡",
        "你来到了魔王城堡{换行}挑战{绿1}魔王{色}成功，将得到丰厚奖励。{换行}{换行}{按钮挑战魔王}{按钮取消}{换行}",
        "",
        ""));
    // The one row with a third text. The first two are both victories, with and without an
    // artifact, and the third is the defeat; in rows 0 to 2 the defeat is the second text.
    datas.push_back(sheet1_RowData::init(
        "eventBattle", "魔王", "挑战魔王",
        "你战胜了魔王{换行}{换行}得到神器{绿3}{得到神器}{色}{换行}",
        "你战胜了魔王{换行}把魔王城堡翻了个底底朝天，还是一无所获{换行}",
        "你与魔王的差距太大{换行}你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}"));
    // Offer and outcome are separate rows: this text shows the price and buttons, and the next row
    // holds the success and failure texts. Partners, forging, fishing and skills are paired the
    // same way.
    datas.push_back(sheet1_RowData::init(
        "eventBuyHorse", "买坐骑", "驿站",
        "少侠，这里你可以购坐骑。{换行}{换行}需要金币{需要金钱}{换行}{按钮购买坐骑}{按钮取消}",
        "",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventNewHorse", "按钮购买坐骑", "按钮购买坐骑",
        "购买成功{换行}获得新坐骑{绿1}{坐骑}{色}",
        "购买失败",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventBuyPartern", "招新同伴", "雇佣兵同伴",
        "少侠，这里你可以招募同伴与你作战{换行}需要金钱{需要金钱}{换行}{按钮招募}{按钮取消}",
        "",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventNewPartern", "按钮招募", "按钮招募",
        "招募成功{换行}{换行}你获得新同伴{绿1}{得到新同伴}{色}",
        "招募失败",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventTown", "默认", "基地",
        "{绿1}等级：{城镇等级}   {城镇支持人口}支持/{城镇人口}人口{色}{换行}少侠，我来到了城镇{换行}{换行}{按钮煅造屋}{按钮酒吧}{按钮大街}{按钮公会}{按钮投资}{按钮取消}",
        "",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventInvest", "默认", "投资",
        "少侠，投资城镇可以获得更多的人口。{换行}{换行}{绿1}LV{城镇等级}，{城镇人口}人口 -> LV{城镇下一等级}，{城镇下一人口}人口{色}{换行}{换行}需要金钱{需要金钱}{换行}{换行}{按钮开发}{按钮取消}",
        "",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventBuyWeapon", "默认", "煅造屋",
        "少侠，我这里可以帮你升级装备{换行}{换行}需要金钱{需要金钱}{换行}需要普通材料{需要基础材料} {换行}需要珍稀材料{需要珍稀材料}{换行}{换行}{按钮铸造}{按钮取消}",
        "",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventCreateWeapon", "按钮铸造", "铸造",
        "铸造成功{换行}{换行}获得新装备{绿2}{得到新装备}{色}",
        "铸造失败",
        ""));
    // Here the two texts are different events rather than success and failure: the first gains
    // reputation, the second loses money.
    datas.push_back(sheet1_RowData::init(
        "event20AND80", "默认", "大街",
        "你来到了城镇>大街{换行}在大街上路见不平，击退了欺负平民的街霸，城镇的居民对你的印象加深了{换行}获得声望+{得到名声}",
        "你来到了城镇>大街{换行}前方的大街中人行挑肥挑肥拥挤，耐不住好奇心的你决定上前看个究竟，好不容易挤进人群时，莫名奇妙的发现身上的金币少了-{需要金钱}",
        ""));
    datas.push_back(sheet1_RowData::init(
        "event50AND50", "默认", "酒吧",
        "你在酒吧接到了新任务！{换行}{增加任务}{换行}{换行}",
        "在酒吧里你兼职做起来了接待员{换行}获得金币+{获得金钱}",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventNULL", "默认", "公会",
        "你在公会接到了新任务！{换行}{增加任务}{换行}{换行}",
        "",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventBuyFish", "出海", "港口",
        "少侠，出海闯闯？{换行}需要金钱{需要金钱}{换行}{按钮钓鱼}{按钮取消}",
        "",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventNewFish", "默认", "钓鱼",
        "你钓到大鱼，卖了换钱{换行}获得金钱{黄1}{获得金钱}{色}",
        "突遭暴雨，无获而返",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventBuySkill", "学技能", "修行",
        "少侠，想要学些技能不{换行}需要金钱{需要金钱}{换行}{按钮学技能}{按钮取消}",
        "",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventNewSkill", "按钮学技能", "按钮学技能",
        "你遭遇了{事件}{换行}获得新技能{绿2}{增加技能}{色}",
        "学技能失败",
        ""));
    datas.push_back(sheet1_RowData::init(
        "eventNULL", "", "传送门",
        "这是一个古老的传送门，确定后你将被传送到随机的其中一个城市{换行}{换行}{按钮速去}{按钮取消}",
        "",
        ""));
    // The text is the same as that of the "基地" row at position 9, so a change to the town menu has
    // to be made in both.
    datas.push_back(sheet1_RowData::init(
        "eventTeleport", "传送", "速去",
        "{绿1}等级：{城镇等级}   {城镇支持人口}支持/{城镇人口}人口{色}{换行}少侠，我来到了城镇{换行}{换行}{按钮煅造屋}{按钮酒吧}{按钮大街}{按钮公会}{按钮投资}{按钮取消}",
        "",
        ""));
    // clang-format on

    for (const sheet1_RowData& row : datas) {
        // Runs after the last row is appended, so that col_3s[2] is datas[2].col_3, "副本". These
        // are copies: a row added to datas below this loop would be missing from them.
        col_1s.push_back(row.col_1);
        col_2s.push_back(row.col_2);
        col_3s.push_back(row.col_3);
        col_4s.push_back(row.col_4);
        col_5s.push_back(row.col_5);
        col_6s.push_back(row.col_6);
    }
}

}  // namespace Excel
