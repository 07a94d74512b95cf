/*
 * Checks how artifacts are gained, kept and turned into a bonus on attack. addArtifact() answers
 * with the name when it fills a slot, with "null" for an owned artifact or a full list, and with a
 * message when fame is too low. Each slot is stored as OBJECTS plus its number and loaded again at
 * the start, so some tests fill the store before building the fixture. The bonus is worked out
 * from the shown slots and the current attack.
 */
#include "collections/Artifacts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "collections/CollectionsFixture.h"

namespace {

const std::vector<std::string> kArtifacts = {"英雄号角", "魔戒", "北境护手", "战神贴纸",
                                             "死神披风"};

}  // namespace

// One side of a fame threshold, which is 10 times the number already owned plus one: 10, 20 and 50
// for 0, 1 and 4 owned.
struct ObjectFameCase {
    int ownedBefore;
    int fame;
    bool adds;
};

class ArtifactsFame : public ::testing::TestWithParam<ObjectFameCase> {};

// Owning an artifact needs 10 fame, and 10 more for each one already owned.
TEST_P(ArtifactsFame, NeedsTenMoreFamePerOwnedArtifact) {
    const ObjectFameCase c = GetParam();
    CollectionsFixture lists;
    // Ample fame for the preparation; the value under test is set only after the earlier artifacts
    // are in.
    lists.record().setFame(1000);
    for (int i = 0; i < c.ownedBefore; ++i) {
        ASSERT_EQ(lists.objects().addArtifact(kArtifacts[i]), kArtifacts[i]);
    }
    lists.record().setFame(c.fame);
    // This is the last name of kArtifacts, and at most four are taken before it, so it is not yet
    // owned in any case.
    const std::string result = lists.objects().addArtifact("死神披风");
    EXPECT_EQ(result, c.adds ? "死神披风" : "，可名望不够");
    EXPECT_EQ(CollectionsFixture::shownTexts(lists.built().objects.slots).size(),
              static_cast<std::size_t>(c.ownedBefore + (c.adds ? 1 : 0)));
    // Fame is a threshold and not a price.
    EXPECT_EQ(lists.record().fame(), c.fame);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, ArtifactsFame,
                         ::testing::Values(ObjectFameCase{0, 10, true}, ObjectFameCase{0, 9, false},
                                           ObjectFameCase{1, 20, true},
                                           ObjectFameCase{1, 19, false},
                                           ObjectFameCase{4, 50, true},
                                           ObjectFameCase{4, 49, false}),
                         [](const auto& info) {
                             // GoogleTest needs a unique name of plain letters and digits for each
                             // case, so it is made from the two numbers.
                             return "Owned" + std::to_string(info.param.ownedBefore) + "Fame" +
                                    std::to_string(info.param.fame);
                         });

TEST(ArtifactsAdd, SlotHoldsExactlyTheNameAndIsStored) {
    CollectionsFixture lists;
    lists.record().setFame(100);
    ASSERT_EQ(lists.objects().addArtifact("魔戒"), "魔戒");
    ASSERT_EQ(lists.objects().addArtifact("英雄号角"), "英雄号角");
    EXPECT_EQ(CollectionsFixture::shownTexts(lists.built().objects.slots),
              (std::vector<std::string>{"魔戒", "英雄号角"}));
    // The fallback "?" would come back for a key that was never written, so the third check shows
    // that unused slots are stored too.
    EXPECT_EQ(lists.store().getString("OBJECTS0", "?"), "魔戒");
    EXPECT_EQ(lists.store().getString("OBJECTS1", "?"), "英雄号角");
    EXPECT_EQ(lists.store().getString("OBJECTS2", "?"), "");
}

// Ownership is checked before fame: with fame 0 the answer is still "null" and not the message
// about fame.
TEST(ArtifactsAdd, OwnedArtifactGivesNullEvenWithoutFame) {
    CollectionsFixture lists;
    lists.record().setFame(100);
    ASSERT_EQ(lists.objects().addArtifact("魔戒"), "魔戒");
    EXPECT_EQ(lists.objects().addArtifact("魔戒"), "null");
    lists.record().setFame(0);
    EXPECT_EQ(lists.objects().addArtifact("魔戒"), "null");
    EXPECT_EQ(CollectionsFixture::shownTexts(lists.built().objects.slots),
              std::vector<std::string>{"魔戒"});
}

TEST(ArtifactsAdd, FullListGivesNull) {
    CollectionsFixture lists;
    lists.record().setFame(1000);
    const auto& slots = lists.built().objects.slots.children();
    // There are as many slots as artifact names, so the loop below fills the last one. Fame 1000
    // is far above the 60 a sixth would need, so fame is not what refuses it.
    ASSERT_EQ(slots.size(), kArtifacts.size());
    for (const std::string& name : kArtifacts) {
        ASSERT_EQ(lists.objects().addArtifact(name), name);
    }
    EXPECT_EQ(lists.objects().addArtifact("长剑"), "null");
    EXPECT_EQ(CollectionsFixture::shownTexts(lists.built().objects.slots), kArtifacts);
}

// Texts to put in the slots and the whole-number bonus expected; the name only labels the case.
struct ObjectBonusCase {
    const char* name;
    std::vector<std::string> stored;
    int bonus;
};

class ArtifactsBonus : public ::testing::TestWithParam<ObjectBonusCase> {};

// Every shown slot adds its artifact's percent of attack (114 here).
TEST_P(ArtifactsBonus, SumsEveryShownSlot) {
    const ObjectBonusCase c = GetParam();
    auto store = Store::inMemory();
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
        // Written straight to the store before the lists start, so the slots can hold texts
        // without passing through addArtifact().
        store->setString("OBJECTS" + std::to_string(i), c.stored[i]);
    }
    CollectionsFixture lists(std::move(store));
    lists.equipAttack114Defence36();
    EXPECT_EQ(lists.objects().artifactStrength(), c.bonus);
}

// 10 percent of 114 is 11.4 and counts as 11. The fraction is dropped from the sum and not from
// each slot: all five give 57, exactly half of 114, where five times 11 would be 55.
INSTANTIATE_TEST_SUITE_P(
    Lists, ArtifactsBonus,
    ::testing::Values(
        ObjectBonusCase{"Empty", {}, 0}, ObjectBonusCase{"OneArtifact", {"北境护手"}, 11},
        // The last slot is not the only one that counts.
        ObjectBonusCase{"TwoArtifacts", {"魔戒", "北境护手"}, 22},
        ObjectBonusCase{"ArtifactThenEmptySlot", {"北境护手", ""}, 11},
        ObjectBonusCase{
            "FiveArtifacts", {"英雄号角", "魔戒", "北境护手", "战神贴纸", "死神披风"}, 57},
        // Only an exact artifact name counts: not another item, not decorated.
        ObjectBonusCase{"OnlyExactNamesCount", {"长剑", "魔戒 ", "<color=#fa455e>魔戒</color>"}, 0},
        ObjectBonusCase{"ItemBesideArtifact", {"长剑", "死神披风"}, 11}),
    [](const auto& info) { return std::string(info.param.name); });

// The bonus is worked out when asked for, not when the artifact is gained, so a change of
// equipment shows at once: 0.5 becomes 0, then 11.4 becomes 11.
TEST(ArtifactsBonus, FollowsAttack) {
    CollectionsFixture lists;
    lists.record().setFame(100);
    ASSERT_EQ(lists.objects().addArtifact("魔戒"), "魔戒");
    // Level 1 and no weapon: 10 % of 5.
    EXPECT_EQ(lists.objects().artifactStrength(), 0);
    lists.equipAttack114Defence36();
    EXPECT_EQ(lists.objects().artifactStrength(), 11);
}

TEST(ArtifactsRestart, SlotsComeBackFromTheStore) {
    StoreFile file("objects");
    {
        // The inner scope ends the first fixture before the file is opened again, so the second
        // one depends on what the file kept.
        CollectionsFixture lists(file.open());
        lists.record().setFame(100);
        ASSERT_EQ(lists.objects().addArtifact("战神贴纸"), "战神贴纸");
        ASSERT_EQ(lists.objects().addArtifact("魔戒"), "魔戒");
    }
    CollectionsFixture again(file.open());
    const auto& slots = again.built().objects.slots.children();
    EXPECT_EQ(CollectionsFixture::shownTexts(again.built().objects.slots),
              (std::vector<std::string>{"战神贴纸", "魔戒"}));
    EXPECT_FALSE(slots[2]->active());
    EXPECT_EQ(again.objects().addArtifact("魔戒"), "null");
    // Fame 100 is kept by the record; the third needs 30.
    EXPECT_EQ(again.objects().addArtifact("死神披风"), "死神披风");
    EXPECT_TRUE(slots[2]->active());
}

// Compares the counts with an even share of 1000 draws each. The fixture's generator has a fixed
// seed, so the result does not change from run to run.
TEST(ArtifactsRandom, EveryArtifactEquallyLikely) {
    CollectionsFixture lists;
    std::map<std::string, int> counts;
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[lists.objects().randomName()];
    }
    // Checked first, since the sum below looks only at the known names and would miss a draw of
    // any other.
    ASSERT_EQ(counts.size(), kArtifacts.size());
    const double expected = kDraws / 5.0;
    double chiSquared = 0;
    for (const std::string& name : kArtifacts) {
        const double observed = counts[name];
        chiSquared += (observed - expected) * (observed - expected) / expected;
    }
    // 99.9th percentile of chi-squared with four degrees of freedom.
    EXPECT_LT(chiSquared, 18.47);
}
