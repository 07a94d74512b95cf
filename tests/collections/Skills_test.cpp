/*
 * Checks how skills are learned, labelled, stored, counted and drawn at random. addSkill() looks
 * the name up in the skill table, refuses duplicates and low fame, and writes a padded label with
 * the bonus into the next slot and into the store under TALENTS plus its number. The name has to
 * be recovered from that label later, both to find duplicates and to look up the row whose bonus
 * counts. The strength is that bonus summed over the shown slots, times the hero's current attack
 * plus defence.
 */
#include "collections/Skills.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "collections/CollectionsFixture.h"
#include "tables/GameTables.h"

namespace {

// Different skills, taken from the front by the tests that fill slots. The last one stays free for
// the fame test, and there must be at least as many names as talent slots.
const std::vector<std::string> kTwelveSkills = {"防御", "暴击", "躲闪", "精准", "反击", "破甲",
                                                "连杀", "斩杀", "狂怒", "奥义", "觉醒", "神恩"};

std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

}  // namespace

// One side of a fame threshold, which is 5 plus 10 for each skill learned before: 5, 15 and 35 for
// 0, 1 and 3 skills.
struct FameCase {
    int learnedBefore;
    int fame;
    bool learns;
};

class SkillsFame : public ::testing::TestWithParam<FameCase> {};

// Each further skill needs 10 more fame: 5, 15, 25, ...
TEST_P(SkillsFame, NeedsTenMoreFamePerLearnedSkill) {
    const FameCase c = GetParam();
    CollectionsFixture lists;
    // Plenty of fame while the earlier skills are learned; the fame under test replaces it
    // afterwards.
    lists.record().setFame(1000);
    for (int i = 0; i < c.learnedBefore; ++i) {
        ASSERT_EQ(lists.talents().addSkill(kTwelveSkills[i]), kTwelveSkills[i]);
    }
    lists.record().setFame(c.fame);
    const std::string result = lists.talents().addSkill("神恩");
    EXPECT_EQ(result, c.learns ? "神恩" : "，可名望不够");
    const auto shown = CollectionsFixture::shownTexts(lists.built().talents.slots);
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(c.learnedBefore + (c.learns ? 1 : 0)));
    // Learning is free: the fame is only a threshold.
    EXPECT_EQ(lists.record().fame(), c.fame);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, SkillsFame,
                         ::testing::Values(FameCase{0, 5, true}, FameCase{0, 4, false},
                                           FameCase{1, 15, true}, FameCase{1, 14, false},
                                           FameCase{3, 35, true}, FameCase{3, 34, false}),
                         [](const auto& info) {
                             return "Learned" + std::to_string(info.param.learnedBefore) + "Fame" +
                                    std::to_string(info.param.fame);
                         });

// The caseName is separate from the skill's name because GoogleTest wants plain letters and digits
// in test names.
struct LabelCase {
    const char* caseName;
    std::string name;
    std::string label;
};

class SkillsLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SkillsLabel, NamePaddedToTheBonusColumn) {
    const LabelCase c = GetParam();
    CollectionsFixture lists;
    // No fame is set here, so a new record must already have the 5 that the first skill needs.
    ASSERT_EQ(lists.talents().addSkill(c.name), c.name);
    EXPECT_EQ(CollectionsFixture::shownTexts(lists.built().talents.slots),
              std::vector<std::string>{c.label});
    // The store keeps the whole label with its padding and percentage, not the bare name.
    EXPECT_EQ(lists.store().getString("TALENTS0", "?"), c.label);
}

// Name and blanks fill 20 columns, with two columns to a Chinese character: two characters leave
// 20 - 4 = 16 blanks, four leave 12 and five leave 10. This keeps the bonus texts in line.
INSTANTIATE_TEST_SUITE_P(
    Formats, SkillsLabel,
    ::testing::Values(
        LabelCase{"TwoCharacterDefence", "防御", "防御" + blanks(16) + "加成防御5%"},
        LabelCase{"TwoCharacterCritical", "暴击", "暴击" + blanks(16) + "加成攻击5%"},
        LabelCase{"FourCharacterDefence", "专家防御", "专家防御" + blanks(12) + "加成防御10%"},
        LabelCase{"FourCharacterExecute", "大师斩杀", "大师斩杀" + blanks(12) + "加成攻击15%"},
        LabelCase{"FiveCharacterHealing", "群体治疗术", "群体治疗术" + blanks(10) + "加成防御2%"},
        // Both bonuses: the attack one is shown.
        LabelCase{"BothBonusesShowAttack", "觉醒", "觉醒" + blanks(16) + "加成攻击10%"}),
    [](const auto& info) { return std::string(info.param.caseName); });

TEST(SkillsAdd, FillsSlotsInOrderAndStoresEveryOne) {
    CollectionsFixture lists;
    lists.record().setFame(100);
    ASSERT_EQ(lists.talents().addSkill("暴击"), "暴击");
    ASSERT_EQ(lists.talents().addSkill("专家防御"), "专家防御");
    const auto& slots = lists.built().talents.slots.children();
    EXPECT_TRUE(slots[0]->active());
    EXPECT_TRUE(slots[1]->active());
    EXPECT_FALSE(slots[2]->active());
    EXPECT_EQ(lists.store().getString("TALENTS1", "?"), "专家防御" + blanks(12) + "加成防御10%");
    EXPECT_EQ(lists.store().getString("TALENTS2", "?"), "");
    // The last slot's key exists after only two skills, so every slot is written and not just
    // those in use.
    EXPECT_TRUE(lists.store().hasKey("TALENTS" + std::to_string(slots.size() - 1)));
}

TEST(SkillsAdd, LearningTwiceIsReportedAndChangesNothing) {
    CollectionsFixture lists;
    lists.record().setFame(100);
    ASSERT_EQ(lists.talents().addSkill("专家防御"), "专家防御");
    const auto before = CollectionsFixture::shownTexts(lists.built().talents.slots);
    EXPECT_EQ(lists.talents().addSkill("专家防御"), "专家防御\n可是这个技能你已学会");
    // The duplicate check comes before the fame check.
    lists.record().setFame(0);
    EXPECT_EQ(lists.talents().addSkill("专家防御"), "专家防御\n可是这个技能你已学会");
    EXPECT_EQ(CollectionsFixture::shownTexts(lists.built().talents.slots), before);
}

// Duplicates are found by the whole name. A search for "防御" inside the stored label would hit the
// end of "专家防御" and also the bonus text "加成防御10%".
TEST(SkillsAdd, ASkillWhoseNameEndsAnotherIsNotADuplicate) {
    CollectionsFixture lists;
    lists.record().setFame(100);
    ASSERT_EQ(lists.talents().addSkill("专家防御"), "专家防御");
    EXPECT_EQ(lists.talents().addSkill("防御"), "防御");
}

TEST(SkillsAdd, FullListReturnsNull) {
    CollectionsFixture lists;
    lists.record().setFame(10000);
    const auto& slots = lists.built().talents.slots.children();
    // The loop below takes one name for each slot, so the list of names must not be shorter than
    // the list of slots.
    ASSERT_LE(slots.size(), kTwelveSkills.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ASSERT_EQ(lists.talents().addSkill(kTwelveSkills[i]), kTwelveSkills[i]);
    }
    const auto full = CollectionsFixture::shownTexts(lists.built().talents.slots);
    // A skill that is not among the twelve, and with fame to spare, so neither the duplicate check
    // nor the fame check is what refuses it.
    EXPECT_EQ(lists.talents().addSkill("大师防御"), "null");
    EXPECT_EQ(CollectionsFixture::shownTexts(lists.built().talents.slots), full);
}

// An unknown name is turned down before anything is written. The missing key also shows that
// building and starting the lists stores no slots by itself.
TEST(SkillsAdd, UnknownNameReturnsNullAndChangesNothing) {
    CollectionsFixture lists;
    lists.record().setFame(100);
    EXPECT_EQ(lists.talents().addSkill("长剑"), "null");
    EXPECT_EQ(lists.talents().addSkill(""), "null");
    EXPECT_TRUE(CollectionsFixture::shownTexts(lists.built().talents.slots).empty());
    EXPECT_FALSE(lists.store().hasKey("TALENTS0"));
}

TEST(SkillsRows, RowDataOfNameMatchesExactly) {
    const SkillRow* row = Skills::rowDataOfName("大师防御");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 22);
    // 0.15 has no exact binary form, so the comparison allows the usual few units of float
    // rounding.
    EXPECT_FLOAT_EQ(row->bonus, 0.15f);
    EXPECT_EQ(Skills::rowDataOfName("大师"), nullptr);
    EXPECT_EQ(Skills::rowDataOfName("长剑"), nullptr);
}

// Skills to learn in order and the strength expected from them at attack plus defence 150.
struct BonusCase {
    const char* name;
    std::vector<std::string> skills;
    int bonus;
};

class SkillsBonus : public ::testing::TestWithParam<BonusCase> {};

// Every shown slot counts its own row, times attack plus defence (150 here).
TEST_P(SkillsBonus, SumsTheOwnRowOfEveryShownSlot) {
    const BonusCase c = GetParam();
    CollectionsFixture lists;
    lists.equipAttack114Defence36();
    // Enough fame for each skill to be learned through addSkill(), so the labels counted are the
    // ones it really writes.
    lists.record().setFame(1000);
    for (const std::string& skill : c.skills) {
        ASSERT_EQ(lists.talents().addSkill(skill), skill);
    }
    EXPECT_EQ(lists.talents().skillStrength(), c.bonus);
}

// The fraction is dropped once, after summing. "大师防御" gives 0.15 * 150 = 22.5 and counts as 22,
// but together with the 7.5 of "暴击" it makes 30, where cutting each slot would give 29. The last
// case is 30 + 15 + 7.5 = 52.5, which counts as 52.
INSTANTIATE_TEST_SUITE_P(
    Lists, SkillsBonus,
    ::testing::Values(BonusCase{"Empty", {}, 0},
                      // A defence skill counts its own 0.15, not the 0.05 of "防御".
                      BonusCase{"DefenceSkillCountsItsOwnRow", {"大师防御"}, 22},
                      // Found by exact name, not by the "暴击" inside it.
                      BonusCase{"FoundByExactName", {"专家暴击"}, 15},
                      // The last slot is not the only one that counts.
                      BonusCase{"TwoSkills", {"大师防御", "暴击"}, 30},
                      BonusCase{"ThreeSkills", {"暴击", "狂怒", "大师防御"}, 45},
                      BonusCase{"AwakeningAndTwoDefences", {"觉醒", "专家防御", "防御"}, 52}),
    [](const auto& info) { return std::string(info.param.name); });

// "觉醒" counts 0.2 in all, although its label shows only the 10 percent of attack. At level 1 that
// is 0.2 * 7 = 1.4, cut to 1; with the equipment it is 0.2 * 150 = 30.
TEST(SkillsBonus, FollowsAttackAndDefence) {
    CollectionsFixture lists;
    lists.record().setFame(1000);
    ASSERT_EQ(lists.talents().addSkill("觉醒"), "觉醒");
    // Level 1 and nothing equipped: 5 + 2.
    EXPECT_EQ(lists.talents().skillStrength(), 1);
    lists.equipAttack114Defence36();
    EXPECT_EQ(lists.talents().skillStrength(), 30);
}

// The percentage written in a label is not what counts: the bonus comes from the table row found
// by name. The last two labels are shown but match no row, so only 0.02 * 150 = 3 remains.
TEST(SkillsBonus, StoredLabelThatNamesNoSkillCountsNothing) {
    auto store = Store::inMemory();
    store->setString("TALENTS0", "神恩" + blanks(16) + "加成防御2%");
    store->setString("TALENTS1", "无名之技" + blanks(12) + "加成防御50%");
    store->setString("TALENTS2", "加成防御10%");
    CollectionsFixture lists(std::move(store));
    lists.equipAttack114Defence36();
    EXPECT_EQ(CollectionsFixture::shownTexts(lists.built().talents.slots).size(), 3u);
    EXPECT_EQ(lists.talents().skillStrength(), 3);
}

TEST(SkillsRestart, SlotsComeBackFromTheStore) {
    StoreFile file("talents");
    std::vector<std::string> learned;
    {
        // Closed at the end of the inner scope, so that the second fixture starts from the file
        // alone.
        CollectionsFixture lists(file.open());
        lists.record().setFame(100);
        ASSERT_EQ(lists.talents().addSkill("狂怒"), "狂怒");
        ASSERT_EQ(lists.talents().addSkill("大师防御"), "大师防御");
        learned = CollectionsFixture::shownTexts(lists.built().talents.slots);
    }
    CollectionsFixture again(file.open());
    const auto& slots = again.built().talents.slots.children();
    EXPECT_EQ(CollectionsFixture::shownTexts(again.built().talents.slots), learned);
    EXPECT_TRUE(slots[0]->active());
    EXPECT_TRUE(slots[1]->active());
    EXPECT_FALSE(slots[2]->active());
    // The panel stayed closed: the list loaded anyway.
    EXPECT_FALSE(again.built().talents.panel.active());
    again.equipAttack114Defence36();
    // 15 for "狂怒" and 22.5 for "大师防御" make 37.5, cut to 37, so the names were found again in the
    // loaded labels.
    EXPECT_EQ(again.talents().skillStrength(), 37);
    EXPECT_EQ(again.talents().addSkill("狂怒"), "狂怒\n可是这个技能你已学会");
    // The third skill needs 25 fame, which the record has kept from before the restart.
    EXPECT_EQ(again.talents().addSkill("暴击"), "暴击");
    EXPECT_TRUE(slots[2]->active());
}

// At level 1 the draw does not get past index 0, so no other name may turn up in any of the 500
// draws.
TEST(SkillsRandom, LevelOneAlwaysDrawsTheFirstSkill) {
    CollectionsFixture lists;
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(lists.talents().randomName(), "防御");
    }
}

// At level 3 the draw spans [0, 1.32]: index 0 with chance 1 / 1.32, index 1 otherwise.
TEST(SkillsRandom, LevelThreeDrawsTheFirstTwoInProportion) {
    CollectionsFixture lists;
    lists.record().setLevel(3);
    std::map<std::string, int> counts;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[lists.talents().randomName()];
    }
    // Both names must have been drawn and no third one. Checked before the lookups below, because
    // reading a missing key with [] would add it to the map.
    ASSERT_EQ(counts.size(), 2u);
    const double first = 1.0 / 1.32;
    // Of 6000 draws about 4545 should be the first skill and 1455 the second.
    const double expected[2] = {kDraws * first, kDraws * (1 - first)};
    const double observed[2] = {static_cast<double>(counts["防御"]),
                                static_cast<double>(counts["暴击"])};
    double chiSquared = 0;
    for (int i = 0; i < 2; ++i) {
        chiSquared += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    }
    // 99.9th percentile of chi-squared with one degree of freedom.
    EXPECT_LT(chiSquared, 10.83);
}

// The range of the draw grows with the level and passes the end of the table, so the index has to
// be held at the last row.
TEST(SkillsRandom, HighLevelsReachTheWholeTableAndNoFurther) {
    CollectionsFixture lists;
    lists.record().setLevel(300);
    const auto& skills = GameTables::instance().skills.rows;
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) {
        const std::string name = lists.talents().randomName();
        ASSERT_NE(Skills::rowDataOfName(name), nullptr) << name;
        ++counts[name];
    }
    // The rows before the last share only about a third of the range, yet each must turn up at
    // least once in 4000 draws.
    EXPECT_EQ(counts.size(), skills.size());
    // Draws past the last row take it: about two thirds of the range at level 300.
    EXPECT_GT(counts[skills.back().name], 2000);
}
