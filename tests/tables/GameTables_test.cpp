/*
 * Checks the game's data tables, as loaded from its data folder, against values written out by
 * hand. The tests share one read-only copy from fromFiles. The shape of the tables is checked
 * through kTables, whose expected first fields come from a small separate reader, so a mistake in
 * the loader cannot confirm itself. After that, each table gets a few rows compared in full or by
 * text, and rules that run over its rows. Many tests pick rows by position, so moving or inserting
 * a line in a data file changes what they see.
 */
#include "tables/GameTables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/TablesAtStart.h"

namespace {

// The tables as the game's own data files hold them, read afresh.
const GameTables& fromFiles() {
    // Loaded on the first call and kept until the program ends, so references to its rows stay
    // valid across tests. It is a separate copy from GameTables::instance().
    static const GameTables tables = GameTables::load(TablesAtStart::dataDir());
    return tables;
}

// A placeholder is "{name}": no nesting, no empty name, nothing left open or closed twice.
bool bracesBalanced(std::string_view text) {
    // `open` holds between a '{' and its '}', and `empty` holds until some character follows the
    // '{'. Looking at single bytes is enough for UTF-8 text, since the bytes of a multi-byte
    // character never equal a brace.
    bool open = false;
    bool empty = false;
    for (char c : text) {
        if (c == '{') {
            if (open) {
                return false;
            }
            open = true;
            empty = true;
        } else if (c == '}') {
            if (!open || empty) {
                return false;
            }
            open = false;
        } else {
            // Outside a placeholder this has no effect, because the next '{' sets the flag again.
            empty = false;
        }
    }
    // A '{' that is still waiting for its end makes the text fail; an empty text passes.
    return !open;
}

// Finds rows by substring, not by whole key, and lists them in ascending order. A short key
// therefore also matches inside longer ones: "魔王" would find both row 3, under "魔王城堡", and row 4,
// under "挑战魔王".
std::vector<int> rowsWithKey(const std::string& key) {
    std::vector<int> found;
    const std::vector<EventRow>& rows = fromFiles().events.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].keys.find(key) != std::string::npos) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

// The first field of every data line of a data file, in file order, read without the
// game's loader.
std::vector<std::string> firstFieldsOf(const std::string& file) {
    // A file that cannot be opened gives no lines and so an empty list, which the caller notices
    // by its size.
    std::ifstream in(TablesAtStart::dataDir() / file);
    std::vector<std::string> fields;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and comments are skipped before the header is looked for, so the header is
        // the first line left over, wherever the comments end.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!header) {
            // In a line without a tab, find gives npos and substr then takes the whole line.
            fields.push_back(line.substr(0, line.find('\t')));
        }
        header = false;
    }
    return fields;
}

// What every table shares: its own file, a row per data line, in the file's order.
struct TableCase {
    std::string file;
    // Counted by hand, so a line lost from the file shows even when the loader and the plain
    // reader agree with each other.
    std::size_t rows;
    // The first field of row `i`, as the file writes it.
    std::function<std::string(const GameTables&, std::size_t)> firstField;
};

// Ids are compared as the text the file holds, so an id written "01" there would not match the
// number 1.
std::string number(std::int32_t value) {
    return std::to_string(value);
}

// The accessors use at(), so a table loaded with too few rows throws and fails the test instead of
// reading past its end. The events and the escape stories start with a text field, the others with
// an id.
const std::vector<TableCase> kTables = {
    {"events.tsv", 22,
     [](const GameTables& t, std::size_t i) { return t.events.rows.at(i).handler; }},
    {"skills.tsv", 44,
     [](const GameTables& t, std::size_t i) { return number(t.skills.rows.at(i).id); }},
    {"items.tsv", 43,
     [](const GameTables& t, std::size_t i) { return number(t.items.rows.at(i).id); }},
    {"partners.tsv", 20,
     [](const GameTables& t, std::size_t i) { return number(t.partners.rows.at(i).id); }},
    {"monsters.tsv", 30,
     [](const GameTables& t, std::size_t i) { return number(t.monsters.rows.at(i).id); }},
    {"escape_stories.tsv", 8,
     [](const GameTables& t, std::size_t i) { return t.escapeStories.rows.at(i).monsterClass; }},
    {"great_monsters.tsv", 8,
     [](const GameTables& t, std::size_t i) { return number(t.greatMonsters.rows.at(i).id); }},
};

}  // namespace

TEST(GameTablesFiles, EveryTableHasARowPerDataLineInFileOrder) {
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(table.file);
        const std::vector<std::string> expected = firstFieldsOf(table.file);
        // Must stop the test on a mismatch, because the loop below indexes `expected` up to
        // table.rows.
        ASSERT_EQ(expected.size(), table.rows);
        for (std::size_t i = 0; i < table.rows; ++i) {
            EXPECT_EQ(table.firstField(fromFiles(), i), expected[i]) << "row " << i;
        }
    }
}

TEST(GameTablesFiles, EveryFileSaysThatRowOrderIsMeaning) {
    for (const TableCase& table : kTables) {
        std::ifstream in(TablesAtStart::dataDir() / table.file);
        std::string comments;
        // Reading ends at the first line that does not start with '#', so the sentence has to
        // stand in the comment block at the very top of the file.
        for (std::string line; std::getline(in, line) && line.starts_with("#");) {
            comments += line + "\n";
        }
        EXPECT_NE(comments.find("Row order is meaning"), std::string::npos) << table.file;
    }
}

TEST(GameTablesFiles, TheGameRunsOnTheTablesOfItsDataFolder) {
    // Needs the game's tables to be installed before the tests run, which the InstalledTables
    // environment does in its SetUp.
    EXPECT_TRUE(GameTables::instance() == fromFiles());
}

// Event table.

TEST(EventTable, RowsHoldTheirCells) {
    struct Case {
        int row;
        EventRow expected;
    };
    // The cells are handler, kind, keys and three texts. The place of the defeat text depends on
    // the row: it is the second text in row 0 but the third in row 4, where the second is a
    // victory without loot.
    const std::vector<Case> cases = {
        {0,
         EventRow{"eventBattle", "小怪", "副本，平原，草原，海边，树林",
                  "你来到了{绿1}{地方名}{色}{换行}你遭遇了{黄1}小怪{怪物种}{色}，战斗开始{换行}"
                  "你成功的击杀了{黄1}小怪{怪物种}{色}{换行}{换行}经验+{黄1}{获得经验}{色}  {换行}"
                  "金钱+{黄1}{获得金钱}{色}{换行}{换行}",
                  "你遭遇了{红1}小怪{怪物种}{色}，战斗开始{换行}你苦战到最后一刻，最终还是被打败了"
                  "{换行}{处理死亡}",
                  ""}},
        {4, EventRow{"eventBattle", "魔王", "挑战魔王",
                     "你战胜了魔王{换行}{换行}得到神器{绿3}{得到神器}{色}{换行}",
                     "你战胜了魔王{换行}把魔王城堡翻了个底底朝天，还是一无所获{换行}",
                     "你与魔王的差距太大{换行}你苦战到最后一刻，最终还是被打败了{换行}{处理死亡}"}},
        {10,
         EventRow{"eventInvest", "默认", "投资",
                  "少侠，投资城镇可以获得更多的人口。{换行}{换行}{绿1}LV{城镇等级}，{城镇人口}人口 "
                  "-> LV{城镇下一等级}，{城镇下一人口}人口{色}{换行}{换行}需要金钱{需要金钱}{换行}"
                  "{换行}{按钮开发}{按钮取消}",
                  "", ""}},
        {13,
         EventRow{"event20AND80", "默认", "大街",
                  "你来到了城镇>大街{换行}在大街上路见不平，击退了欺负平民的街霸，城镇的居民对你的"
                  "印象加深了{换行}获得声望+{得到名声}",
                  "你来到了城镇>大街{换行}前方的大街中人行挑肥挑肥拥挤，耐不住好奇心的你决定上前看"
                  "个究竟，好不容易挤进人群时，莫名奇妙的发现身上的金币少了-{需要金钱}",
                  ""}},
        {20, EventRow{"eventNULL", "", "传送门",
                      "这是一个古老的传送门，确定后你将被传送到随机的其中一个城市"
                      "{换行}{换行}{按钮速去}{按钮取消}",
                      "", ""}},
        {21,
         EventRow{
             "eventTeleport", "传送", "速去",
             "{绿1}等级：{城镇等级}   {城镇支持人口}支持/{城镇人口}人口{色}{换行}少侠，我来到"
             "了城镇{换行}{换行}{按钮煅造屋}{按钮酒吧}{按钮大街}{按钮公会}{按钮投资}{按钮取消}",
             "", ""}},
    };
    const std::vector<EventRow>& rows = fromFiles().events.rows;
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.row], c.expected) << "row " << c.row;
    }
}

TEST(EventTable, MonsterClassesSitAtRowsZeroToTwo) {
    // The rows are taken by position, so an event row inserted above them breaks this test even if
    // the rows themselves are unchanged.
    const std::vector<EventRow>& rows = fromFiles().events.rows;
    EXPECT_EQ(rows[0].kind, "小怪");
    EXPECT_EQ(rows[1].kind, "精英怪物");
    EXPECT_EQ(rows[2].kind, "BOSS");
    for (int row : {0, 1, 2}) {
        EXPECT_EQ(rows[row].handler, "eventBattle");
    }
}

TEST(EventTable, EveryHandlerIsAKnownOperation) {
    // A handler name new to the event table has to be added here as well. The comparison is exact,
    // including upper and lower case.
    const std::set<std::string> handlers = {
        "eventBattle",   "eventBigBoss",    "eventNULL",        "eventTown",     "eventBuyHorse",
        "eventNewHorse", "eventBuyPartern", "eventNewPartern",  "eventBuyFish",  "eventNewFish",
        "eventInvest",   "eventBuySkill",   "eventNewSkill",    "eventTeleport", "event20AND80",
        "event50AND50",  "eventBuyWeapon",  "eventCreateWeapon"};
    for (const EventRow& row : fromFiles().events.rows) {
        EXPECT_TRUE(handlers.contains(row.handler)) << row.handler;
    }
}

TEST(EventTable, KeysLeadToTheirRows) {
    struct Case {
        std::string key;
        std::vector<int> rows;
    };
    // The full list of rows is compared, so a key that turns up in one row too many fails just
    // like a missing one. "副本" leads to all three monster classes, while "平原" leaves out row 2.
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

TEST(EventTable, EveryTextHasBalancedPlaceholders) {
    // EXPECT lets the loop go on after a failure, so one run names every broken text with its row
    // and its place in the row.
    const std::vector<EventRow>& rows = fromFiles().events.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EventRow& row = rows[i];
        EXPECT_TRUE(bracesBalanced(row.text)) << "row " << i << " text 1: " << row.text;
        EXPECT_TRUE(bracesBalanced(row.alternativeText))
            << "row " << i << " text 2: " << row.alternativeText;
        EXPECT_TRUE(bracesBalanced(row.thirdText)) << "row " << i << " text 3: " << row.thirdText;
    }
}

TEST(EventTable, BraceCheckRejectsTypos) {
    EXPECT_TRUE(bracesBalanced("a{x}b{y}"));
    // In order: never closed, never opened, opened again while open, and closed without a name.
    EXPECT_FALSE(bracesBalanced("{换行"));
    EXPECT_FALSE(bracesBalanced("换行}"));
    EXPECT_FALSE(bracesBalanced("{绿1{色}"));
    EXPECT_FALSE(bracesBalanced("{}"));
}

// Skill table.

TEST(SkillTable, RowsHoldTheirCells) {
    struct Case {
        int row;
        SkillRow expected;
    };
    // `row` counts from 0 and the id in the first cell from 1, so row 12 holds id 13. The cells
    // are filled by position, so a field added in the middle of SkillRow shifts all later values
    // here.
    const std::vector<Case> cases = {
        {0, SkillRow{1, "防御", "", 0.0f, 0.05f, 3, 0.05f, 940}},
        {1, SkillRow{2, "暴击", "", 0.05f, 0.0f, 8, 0.05f, 940}},
        {12, SkillRow{13, "觉醒", "", 0.1f, 0.1f, 63, 0.2f, 3761}},
        {21, SkillRow{22, "大师防御", "", 0.0f, 0.15f, 108, 0.15f, 2821}},
        {42, SkillRow{43, "群体治疗术", "", 0.0f, 0.02f, 0, 0.02f, 376}},
        {43, SkillRow{44, "神恩", "", 0.0f, 0.02f, 0, 0.02f, 376}},
    };
    const std::vector<SkillRow>& rows = fromFiles().skills.rows;
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.row], c.expected) << "row " << c.row;
    }
}

TEST(SkillTable, RowsAreNumberedAndCombineTheirBonuses) {
    const std::vector<SkillRow>& rows = fromFiles().skills.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SkillRow& row = rows[i];
        EXPECT_EQ(row.id, static_cast<int>(i) + 1);
        EXPECT_EQ(row.note, "") << "row " << i;
        // The sum is worked out in floats and may differ from the file's decimal in the last bits,
        // so the comparison allows for rounding. Row 12 has 0.1 + 0.1 against a bonus of 0.2.
        EXPECT_FLOAT_EQ(row.bonus, row.attackBonus + row.defenceBonus) << row.name;
    }
}

// Item table.

TEST(ItemTable, RowsHoldTheirCells) {
    struct Case {
        int row;
        ItemRow expected;
    };
    // The samples touch each kind, the third cell: rows 0, 3 and 15 are kind 1, row 18 is kind 2,
    // rows 33 and 34 are kind 3, and rows 38 and 42 are kind 4.
    const std::vector<Case> cases = {
        {0, ItemRow{1, "长剑", 1, 53, 10, 8, 31, 8, 0, 0, 0, 0, 0, 0}},
        {3, ItemRow{4, "精良宽剑", 1, 426, 85, 64, 255, 64, 0, 0, 0, 0, 0, 0}},
        {15, ItemRow{16, "破灭之光", 1, 9706, 1941, 1456, 5824, 1456, 0, 0, 0, 0, 0, 0}},
        {18, ItemRow{19, "胸甲", 2, 200, 40, 16, 120, 0, 16, 0, 0, 0, 0, 0}},
        {33, ItemRow{34, "魔戒", 3, 0, 0, 10, 0, 0, 0, 0, 0, 10, 0, 0}},
        {34, ItemRow{35, "北境护手", 3, 0, 0, 10, 0, 0, 0, 5, 0, 5, 0, 0}},
        {38, ItemRow{39, "骏马", 4, 0, 0, 240, 0, 0, 0, 0, 0, 0, 40, 200}},
        {42, ItemRow{43, "流星天角兽", 4, 0, 0, 1780, 0, 0, 0, 0, 0, 0, 280, 1500}},
    };
    const std::vector<ItemRow>& rows = fromFiles().items.rows;
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.row], c.expected) << "row " << c.row;
    }
}

TEST(ItemTable, KindsRunInBlocksFromWeakestToStrongest) {
    struct Block {
        int first;
        int last;
        int kind;
    };
    const std::vector<ItemRow>& rows = fromFiles().items.rows;
    // Both ends of a block are included, and the four blocks join without a gap to cover rows 0 to
    // 42. An item added to one kind moves the bounds of every block after it.
    for (const Block& b : {Block{0, 15, 1}, Block{16, 31, 2}, Block{32, 36, 3}, Block{37, 42, 4}}) {
        for (int i = b.first; i <= b.last; ++i) {
            EXPECT_EQ(rows[i].kind, b.kind) << rows[i].name;
            EXPECT_EQ(rows[i].id, i + 1) << rows[i].name;
            // The first row of a block has no weaker neighbour of its own kind, so row 16 is not
            // compared with row 15. Kind 3 is left out because its values need not grow: rows 33
            // and 34 are both worth 10.
            if (i > b.first && b.kind != 3) {
                EXPECT_GT(rows[i].value, rows[i - 1].value) << rows[i].name;
            }
        }
    }
}

TEST(ItemTable, NamesAreUnique) {
    std::set<std::string> names;
    for (const ItemRow& row : fromFiles().items.rows) {
        // insert reports false in `second` when the name is already in the set, so the failure
        // names the repeated item.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
}

// Partner table.

TEST(PartnerTable, RowsHoldTheirCells) {
    struct Case {
        int row;
        PartnerRow expected;
    };
    const std::vector<Case> cases = {
        {0, PartnerRow{1, "初级战士", 300, 50, 33, 16, 5}},
        {5, PartnerRow{6, "高级盗贼", 500, 300, 200, 100, 30}},
        {10, PartnerRow{11, "专家级魔法师", 800, 550, 366, 183, 55}},
        {19, PartnerRow{20, "英雄级牧师", 4160, 1000, 666, 333, 100}},
    };
    const std::vector<PartnerRow>& rows = fromFiles().partners.rows;
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.row], c.expected) << "row " << c.row;
    }
}

TEST(PartnerTable, PartnersRunFromWeakestToStrongest) {
    const std::vector<PartnerRow>& rows = fromFiles().partners.rows;
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, static_cast<int>(i) + 1);
        // Row 0 has nothing before it to compare with. Growth is strict, so two neighbours of
        // equal strength fail.
        if (i > 0) {
            EXPECT_GT(rows[i].strength, rows[i - 1].strength) << rows[i].name;
        }
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
    }
}

// Monster table.

TEST(MonsterTable, RowsHoldTheirCells) {
    struct Case {
        int row;
        MonsterRow expected;
    };
    const std::vector<Case> cases = {
        {0, MonsterRow{1, "恶狼", "耶梦", "商人", 50, 5, 2}},
        {11, MonsterRow{12, "长腿蟑螂", "海姆", "道具店长", 50, 5, 2}},
        {16, MonsterRow{17, "心魔", "伯达", "赏金公会长", 50, 5, 2}},
        {21, MonsterRow{22, "地精", "海姆", "商人", 50, 5, 2}},
        {29, MonsterRow{30, "剧毒飞蛾", "达奇", "防具店长", 50, 5, 2}},
    };
    const std::vector<MonsterRow>& rows = fromFiles().monsters.rows;
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.row], c.expected) << "row " << c.row;
    }
}

TEST(MonsterTable, IdsFollowPositionsAndEverySpeciesDropsAlike) {
    const std::vector<MonsterRow>& rows = fromFiles().monsters.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MonsterRow& row = rows[i];
        EXPECT_EQ(row.id, static_cast<int>(i) + 1);
        // The thresholds are stored in each row, not once for the table, so a change to a single
        // species fails here under that species' name.
        EXPECT_EQ(row.smallDropThreshold, 50) << row.species;
        EXPECT_EQ(row.eliteDropThreshold, 5) << row.species;
        EXPECT_EQ(row.bossDropThreshold, 2) << row.species;
    }
}

// Escape stories.

TEST(EscapeStoryTable, RowsHoldTheirTexts) {
    struct Case {
        int row;
        std::string text;
    };
    // Only the texts are compared here; the other cells are checked for all rows in the next test.
    // Rows 0 and 3 are elite stories, 5 and 7 boss stories. Neighbouring literals join into one
    // text, so a break inside a word means nothing.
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
    const std::vector<EscapeStoryRow>& rows = fromFiles().escapeStories.rows;
    for (const Case& c : cases) {
        EXPECT_EQ(rows[c.row].text, c.text) << "row " << c.row;
    }
}

TEST(EscapeStoryTable, EliteRowsPrecedeBossRowsAndNoneKills) {
    const std::vector<EscapeStoryRow>& rows = fromFiles().escapeStories.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EscapeStoryRow& row = rows[i];
        // With eight rows in the table, 0 to 3 belong to the elites and 4 to 7 to the bosses.
        EXPECT_EQ(row.monsterClass, i < 4 ? "精英怪物" : "BOSS") << "row " << i;
        EXPECT_EQ(row.areas, "副本，平原，草原，海边，树林") << "row " << i;
        EXPECT_EQ(row.note, "") << "row " << i;
        // This placeholder ends the defeat texts of the event table, as in its rows 0 and 4, so a
        // story of getting away must not contain it.
        EXPECT_EQ(row.text.find("{处理死亡}"), std::string::npos) << "row " << i;
        EXPECT_TRUE(bracesBalanced(row.text)) << "row " << i << ": " << row.text;
    }
}

// Great monsters.

TEST(GreatMonsterTable, EachGreatMonsterNeedsItsThreeSpecies) {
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
    const std::vector<GreatMonsterRow>& rows = fromFiles().greatMonsters.rows;
    const std::vector<MonsterRow>& monsters = fromFiles().monsters.rows;
    // Both lists are read with the same index below, so unequal lengths must end the test here.
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const GreatMonsterRow& row = rows[i];
        EXPECT_EQ(row.name, cases[i].name);
        std::vector<std::string> species;
        // cardIds is a list of monster ids separated by commas. Ids count from 1 and rows from 0,
        // so id 1 leads to row 0, "恶狼", the first species of "三首魔狼".
        std::istringstream ids(row.cardIds);
        for (std::string id; std::getline(ids, id, ',');) {
            const int index = std::stoi(id) - 1;
            // Checked before the lookup, since an id of 0 would give index -1 and an id above the
            // number of monsters would point past the table.
            ASSERT_GE(index, 0) << row.cardIds;
            ASSERT_LT(index, static_cast<int>(monsters.size())) << row.cardIds;
            species.push_back(monsters[index].species);
        }
        // The order counts too: the same three species listed differently in cardIds would fail.
        EXPECT_EQ(species, cases[i].species) << row.name;
    }
}

TEST(GreatMonsterTable, EveryRowSharesTheFixedFields) {
    const std::vector<GreatMonsterRow>& rows = fromFiles().greatMonsters.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const GreatMonsterRow& row = rows[i];
        // The name and the card ids are copied from the row itself, so they match by construction
        // and only the other cells are tested. The parentheses keep the macro from taking the
        // commas inside the braces as argument separators.
        EXPECT_EQ(row, (GreatMonsterRow{static_cast<int>(i) + 1, "魔兽", row.name, row.cardIds, 5,
                                        1000000, "10-30", 200}))
            << row.name;
    }
}
