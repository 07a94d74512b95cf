/*
 * Drives the hero record through its setters and checks three things against each other: the
 * getters, the label texts and the store. A test that needs saved values fills the store before
 * handing it to TestGame, because startRecord loads them, brings them into range and writes them
 * back. After that the labels hold the live state, and a setter updates label and store together.
 * The level feeds much of the rest: life, the experience requirement and the equipment values are
 * derived from it, so changing it moves several labels at once.
 */
#include "hero/HeroRecord.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "engine/store/Store.h"
#include "engine/widgets/Label.h"
#include "support/FixedBoost.h"
#include "support/TestGame.h"

TEST(PlayerRecord, EmptyStoreLoadsTheStartingHero) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    EXPECT_TRUE(record.started());
    EXPECT_EQ(record.statusLabels().energy.text(), "精力100/100");
    EXPECT_EQ(record.diamonds(), 0);
    EXPECT_EQ(record.level(), 1);
    EXPECT_EQ(record.needEXP(), 10);
    // Life follows the level at 10 points each: 10 here, 20 at level 2 and 120 at level 12 in the
    // tests below.
    EXPECT_EQ(record.statusLabels().life.text(), "生命10/10");
    EXPECT_EQ(record.commonMaterials(), 0);
    EXPECT_EQ(record.rareMaterials(), 0);
    EXPECT_EQ(record.money(), 0);
    EXPECT_EQ(record.fame(), 5);
    EXPECT_EQ(record.statusLabels().gametime.text(), "1年1月1日");
    for (const std::string& name :
         {record.weaponName(), record.shieldName(), record.partnerName(), record.horseName()}) {
        EXPECT_EQ(name, "无");
    }
    // Every attribute was written back through its setter.
    EXPECT_EQ(game.store().getInt("PLAYTIMES", -1), 100);
    EXPECT_EQ(game.store().getInt("POWER", -1), 5);
    EXPECT_EQ(game.store().getString("WEAPONNAME", "?"), "无");
}

TEST(PlayerRecord, ValuesSurviveARestart) {
    // The process id keeps parallel runs out of each other's directory, and clearing it first
    // drops what an aborted run with the same id left behind.
    const auto dir =
        std::filesystem::temp_directory_path() / ("herodice-record-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto save = dir / "save.db";
    {
        // The inner scope destroys the first game before the second opens the same file, so the
        // values read afterwards can come only from the save.
        TestGame game(Store::open(save));
        HeroRecord& record = game.startRecord();
        record.setMoney(1234);
        record.setDiamonds(7);
        record.setLevel(12);
        // 20 lies below the 28 that level 12 asks for. A larger number would be cut to the
        // requirement on load and would not survive the restart.
        record.setNeedEXP(20);
        record.setDay(17);
        record.setEnergy(42);
        record.setWeaponName("长剑");
    }
    TestGame again(Store::open(save));
    HeroRecord& record = again.startRecord();
    EXPECT_EQ(record.money(), 1234);
    EXPECT_EQ(record.diamonds(), 7);
    EXPECT_EQ(record.level(), 12);
    EXPECT_EQ(record.needEXP(), 20);
    EXPECT_EQ(record.day(), 17);
    EXPECT_EQ(record.energy(), 42);
    EXPECT_EQ(record.weaponName(), "长剑");
    EXPECT_EQ(record.statusLabels().life.text(), "生命120/120");
    std::filesystem::remove_all(dir);
}

// The lower limit is 0 for amounts but 1 for the year, and energy also has an upper limit, 100
// without a boost. The clamped value is what reaches the store, not the one passed in.
TEST(PlayerRecord, SettersClampToTheirLimits) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    record.setDiamonds(-5);
    EXPECT_EQ(record.diamonds(), 0);
    record.setMoney(-1);
    EXPECT_EQ(record.money(), 0);
    record.setFame(-9);
    EXPECT_EQ(record.fame(), 0);
    record.setCommonMaterials(-3);
    record.setRareMaterials(-3);
    EXPECT_EQ(record.commonMaterials(), 0);
    EXPECT_EQ(record.rareMaterials(), 0);
    record.setYear(0);
    EXPECT_EQ(record.year(), 1);
    record.setEnergy(150);
    EXPECT_EQ(record.statusLabels().energy.text(), "精力100/100");
    record.setEnergy(-2);
    EXPECT_EQ(record.energy(), 0);
    EXPECT_EQ(game.store().getInt("DIAMONDS", -1), 0);
}

TEST(PlayerRecord, ExperienceBeyondTheLevelIsLostAndOneLevelAtATime) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    record.setNeedEXP(3);
    // 3 - 10 gives -7, which raises the level to 2. The new requirement is the full 11, not 11 - 7
    // = 4: the surplus is dropped.
    record.setNeedEXP(record.needEXP() - 10);
    EXPECT_EQ(record.level(), 2);
    EXPECT_EQ(record.needEXP(), 11);
    EXPECT_EQ(record.statusLabels().life.text(), "生命20/20");
    EXPECT_EQ(game.store().getInt("NEEDEXP", -1), 11);
    EXPECT_EQ(game.store().getInt("LEVEL", -1), 2);

    // Even 500 points too many do not carry on into a second level, since the surplus is lost
    // before the next requirement is set.
    record.setNeedEXP(-500);
    EXPECT_EQ(record.level(), 3) << "one change raises at most one level";
}

// One label holds both numbers, as in 等级1（升级还需经验10）. More digits in the level push the requirement
// further right, so a write that relied on a fixed position would hit the wrong number at level
// 100 or 12345. The setter also accepts 777 at level 1, where a load would cut it to 10.
TEST(PlayerRecord, LevelLabelKeepsItsPatternsForLargeLevels) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    for (int level : {1, 9, 10, 99, 100, 12345}) {
        record.setLevel(level);
        record.setNeedEXP(777);
        EXPECT_EQ(record.level(), level);
        EXPECT_EQ(record.needEXP(), 777) << record.statusLabels().level.text();
    }
}

TEST(PlayerRecord, ExperienceNeededPerLevel) {
    struct Case {
        int level;
        int need;
    };
    // The numbers equal 10 * 1.1^(level - 1) cut to a whole number: level 6 gives 16.1, so 16. The
    // cut is not carried from level to level; growing the already cut 14 of level 5 by a tenth
    // would give 15.
    const Case cases[] = {{1, 10},  {2, 11},  {3, 12},  {4, 13},   {5, 14},
                          {6, 16},  {7, 17},  {8, 19},  {9, 21},   {10, 23},
                          {11, 25}, {12, 28}, {20, 61}, {30, 158}, {50, 1067}};
    for (const Case& c : cases) {
        EXPECT_EQ(HeroRecord::maxEXPOf(c.level), c.need) << "level " << c.level;
    }
}

TEST(PlayerRecord, CalendarRollsOver) {
    struct Case {
        int year, month, day;
        int expectYear, expectMonth, expectDay;
    };
    // A year has five months of 38 days. Day 39 of month 1 becomes day 1 of month 2, day 39 of
    // month 5 becomes day 1 of the next year, and day 11 stays within its month.
    const Case steps[] = {{1, 1, 38, 1, 2, 1}, {1, 5, 38, 2, 1, 1}, {3, 2, 10, 3, 2, 11}};
    TestGame game;
    HeroRecord& record = game.startRecord();
    for (const Case& c : steps) {
        record.setYear(c.year);
        record.setMonth(c.month);
        record.setDay(c.day);
        record.setDay(record.day() + 1);
        EXPECT_EQ(record.year(), c.expectYear);
        EXPECT_EQ(record.month(), c.expectMonth);
        EXPECT_EQ(record.day(), c.expectDay);
    }
    EXPECT_EQ(game.store().getInt("DAY", -1), 11);
}

// nextMonth also puts the day back to 1, here from 20. It wraps after month 4, while the day count
// above wraps after month 5.
TEST(PlayerRecord, NextMonthFromMonthFourSkipsToTheNextYear) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    record.setYear(2);
    record.setMonth(4);
    record.setDay(20);
    record.nextMonth();
    EXPECT_EQ(record.statusLabels().gametime.text(), "3年1月1日");
    record.setMonth(2);
    record.nextMonth();
    EXPECT_EQ(record.statusLabels().gametime.text(), "3年3月1日");
}

TEST(PlayerRecord, EnergyCapFollowsTheAwakeningBoost) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    // The boost adds 2.5 * 3 = 7.5 to the cap of 100, and the fraction is cut: 107, not 108.
    FixedBoost boost(2.5f, 3);
    record.linkEnergyBoost(&boost);
    record.setEnergy(500);
    EXPECT_EQ(record.statusLabels().energy.text(), "精力107/107");
}

// The load applies the same rule as the setter: a requirement of 0 at level 4 is a finished level,
// so the hero starts at level 5 with a fresh requirement of 14.
TEST(PlayerRecord, StoredNonPositiveExperienceLoadsAsALevelUp) {
    auto store = Store::inMemory();
    store->setInt("LEVEL", 4);
    store->setInt("NEEDEXP", 0);
    TestGame game(std::move(store));
    HeroRecord& record = game.startRecord();
    EXPECT_EQ(record.level(), 5);
    EXPECT_EQ(record.needEXP(), HeroRecord::maxEXPOf(5));
}

TEST(Equipment, DerivedValuesAndSetters) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    EXPECT_EQ(record.weapon(), 5);
    EXPECT_EQ(record.shield(), 2);
    EXPECT_EQ(record.partnerStrength(), 0);
    EXPECT_EQ(record.mountStrength(), 0);

    // The level is raised first because the same item is worth more at a higher level. The values
    // checked below hold for level 10 only.
    record.setLevel(10);
    record.setWeaponName("精良宽剑");
    record.setShieldName("胸甲");
    EXPECT_EQ(record.weapon(), 114);
    EXPECT_EQ(record.shield(), 36);
    EXPECT_EQ(record.equipmentLabels().weapon.text(), "武器:<b>精良宽剑</b>（攻击114）");

    // A weapon's name is refused for the mount: neither the label nor the store takes it. The
    // weapon slot differs, as it stores a name it does not know.
    record.setHorseName("长剑");
    EXPECT_EQ(record.horseName(), "无");
    EXPECT_FALSE(game.store().hasKey("HORSENAME") && game.store().getString("HORSENAME") == "长剑");
    record.setHorseName("骏马");
    EXPECT_EQ(record.mountStrength(), 240);
    record.setPartnerName("高级盗贼");
    EXPECT_EQ(record.partnerStrength(), 300);
    EXPECT_EQ(HeroRecord::itemValueByName("魔戒"), 10);
}

// Without any item the weapon gives 5 per level and the shield 2, so level 3 shows 15 and 6.
// setLevel must rewrite both labels itself, as no equipment setter runs here.
TEST(Equipment, LabelsFollowALevelChangeAtOnce) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    record.setLevel(3);
    EXPECT_EQ(record.equipmentLabels().weapon.text(), "武器:<b>无</b>（攻击15）");
    EXPECT_EQ(record.equipmentLabels().shield.text(), "防具:<b>无</b>（防御6）");
}

// Label and store part ways here: the getter reads the label and still answers 无, while the store
// keeps the unknown name.
TEST(Equipment, UnknownWeaponKeepsTheLabelNameButIsStored) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    record.setWeaponName("不存在的剑");
    EXPECT_EQ(record.weaponName(), "无");
    EXPECT_EQ(game.store().getString("WEAPONNAME"), "不存在的剑");
}

// A list is stored as one key per slot, the prefix followed by the index. Loading sets the text of
// each slot and switches off those that have none, such as slot 2 after its key is deleted.
TEST(SlotLists, SaveAndLoadShowOnlyFilledSlots) {
    TestGame game;
    Harness& h = game.harness();
    std::vector<Object*> slots;
    for (int i = 0; i < 3; ++i) {
        Object& slot = h.root().addChild("slot" + std::to_string(i));
        slot.addComponent<Label>(i == 1 ? "" : "技能" + std::to_string(i));
        slots.push_back(&slot);
    }
    HeroRecord::saveObjects(game.store(), "TALENTS", slots);
    EXPECT_EQ(game.store().getString("TALENTS0"), "技能0");
    // The default "?" would show up if the key were missing, so this also proves that a slot
    // without text is written.
    EXPECT_EQ(game.store().getString("TALENTS1", "?"), "");

    game.store().setString("TALENTS1", "新技能");
    game.store().deleteKey("TALENTS2");
    HeroRecord::loadObjects(game.store(), "TALENTS", slots);
    EXPECT_TRUE(slots[0]->active());
    EXPECT_TRUE(slots[1]->active());
    EXPECT_EQ(slots[1]->getComponent<Label>()->text(), "新技能");
    EXPECT_FALSE(slots[2]->active());
}

// The whole store is emptied, including keys the record never wrote. The getters go on answering
// from the labels, so money stays 50 until something loads again.
TEST(PlayerRecord, DeleteAllErasesEveryKeyButKeepsTheLabels) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    record.setMoney(50);
    game.store().setString("SOMEONE_ELSES_KEY", "x");
    record.deleteAll();
    EXPECT_FALSE(game.store().hasKey("MONEY"));
    EXPECT_FALSE(game.store().hasKey("SOMEONE_ELSES_KEY"));
    EXPECT_EQ(record.money(), 50);
}

TEST(PlayerRecord, RequirementPastThirtyTwoBitsSaturatesSoALevelUpEnds) {
    // Level 202 needs about 2.09 billion, which still fits 32 bits; level 203 would need about
    // 2.30 billion and is held at the maximum of 2147483647.
    EXPECT_GT(HeroRecord::maxEXPOf(202), 0);
    EXPECT_EQ(HeroRecord::maxEXPOf(203), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(HeroRecord::maxEXPOf(5000), std::numeric_limits<std::int32_t>::max());

    TestGame game;
    HeroRecord& record = game.startRecord();
    record.setLevel(202);
    // A requirement that wrapped to a negative number would count as yet another finished level.
    // The saturated one is positive, so the level-up stops at 203.
    record.setNeedEXP(0);
    EXPECT_EQ(record.level(), 203);
    EXPECT_EQ(record.needEXP(), std::numeric_limits<std::int32_t>::max());
}

TEST(PlayerRecord, ASaveAtAHighLevelStarts) {
    auto store = Store::inMemory();
    store->setInt("LEVEL", 250);
    store->setInt("NEEDEXP", 0);
    TestGame game(std::move(store));
    HeroRecord& record = game.startRecord();
    EXPECT_EQ(record.level(), 251);
    EXPECT_EQ(record.needEXP(), std::numeric_limits<std::int32_t>::max());
}

TEST(PlayerRecord, AbsurdSavedValuesLoadIntoTheirRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::string key;
        std::int32_t stored;
        std::string label;  // the date or the level label after the load
    };
    // Days are held to 1..38, months to 1..5 and levels to 1..9999999, and the requirement is cut
    // to what the level asks, 10 at level 1. The keys left out take their starting values, which
    // is why the highest level still shows 10.
    const Case cases[] = {
        {"DAY", -5, "1年1月1日"},
        {"DAY", 0, "1年1月1日"},
        {"DAY", 500, "1年1月38日"},
        {"MONTH", -2, "1年1月1日"},
        {"MONTH", 9, "1年5月1日"},
        {"YEAR", -7, "1年1月1日"},
        {"LEVEL", -3, "等级1（升级还需经验10）"},
        {"LEVEL", kMax, "等级9999999（升级还需经验10）"},
        {"NEEDEXP", 999999, "等级1（升级还需经验10）"},
    };
    for (const Case& c : cases) {
        auto store = Store::inMemory();
        store->setInt(c.key, c.stored);
        TestGame game(std::move(store));
        HeroRecord& record = game.startRecord();
        const Label& shown = c.key == "LEVEL" || c.key == "NEEDEXP"
                                 ? record.statusLabels().level
                                 : record.statusLabels().gametime;
        EXPECT_EQ(shown.text(), c.label) << c.key << " = " << c.stored;
        // The stored value doubles as the default, so a missing key fails this check just as an
        // unchanged one does.
        EXPECT_NE(game.store().getInt(c.key, c.stored), c.stored) << "written back in range";
    }
}

// Both ways into a new year, the day count and nextMonth, would overflow the 32-bit year. It stays
// at 2147483647 while month and day still go back to 1.
TEST(PlayerRecord, TheLastYearDoesNotWrap) {
    auto store = Store::inMemory();
    store->setInt("YEAR", std::numeric_limits<std::int32_t>::max());
    store->setInt("MONTH", 5);
    store->setInt("DAY", 38);
    TestGame game(std::move(store));
    HeroRecord& record = game.startRecord();
    record.setDay(record.day() + 1);
    EXPECT_EQ(record.statusLabels().gametime.text(), "2147483647年1月1日");
    record.setMonth(4);
    record.nextMonth();
    EXPECT_EQ(record.statusLabels().gametime.text(), "2147483647年1月1日");
}

// Names are read once a text: a text written around the setters must still be what the
// record reads, and the kept read follows each new text.
TEST(Equipment, ASlotNameIsTheTextOfTheLabelAsItIsNow) {
    TestGame game;
    HeroRecord& record = game.startRecord();
    record.setWeaponName("长剑");
    EXPECT_EQ(record.weaponName(), "长剑");
    Label& weapon = record.equipmentLabels().weapon;
    weapon.setText("武器:<b>精良宽剑</b>（攻击15）");
    EXPECT_EQ(record.weaponName(), "精良宽剑");
    // Reading does not check that the name suits the slot: a shield's name in the weapon label is
    // returned as it stands.
    weapon.setText("武器:<b>胸甲</b>（防御6）");
    EXPECT_EQ(record.weaponName(), "胸甲");
    record.setWeaponName("长剑");
    EXPECT_EQ(record.weaponName(), "长剑");
}
