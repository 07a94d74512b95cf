/*
 * Runs the town events through EventFixture and checks their texts, their effect on the hero's
 * record and how often each outcome occurs. Most tests start an event by its key with startEvent,
 * while the portal test lands on the square and presses the choice. The frequency tests repeat an
 * event many times with a fixed seed, so their counts come out the same on each run. The
 * tolerances are about four standard deviations wide.
 */
#include "events/TownEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "events/EventFixture.h"
#include "tables/GameTables.h"

namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The item of the table whose name the text names, as a position; -1 for none.
int namedItem(const std::string& text) {
    // Lengths are compared in bytes, and the comparison is strict, so of two equally long matches
    // the earlier row is kept. The row position tells the kinds apart in the forge tests: swords
    // are expected up to row 15 and armours from row 16 to 31.
    const auto& items = GameTables::instance().items.rows;
    int found = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Longer names contain shorter ones ("精良长剑" holds "长剑"): keep the longest.
        if (text.find(items[i].name) != std::string::npos &&
            (found < 0 ||
             items[i].name.size() > items[static_cast<std::size_t>(found)].name.size())) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace

// One case of the price test. The name becomes part of the test's name and so must be plain
// letters or digits, square is the event key passed to startEvent, and price is a fragment that
// must appear somewhere in the offer.
struct OfferPrice {
    const char* name;
    const char* square;
    const char* price;
};

class TownEventsPrices : public TestWithParam<OfferPrice> {};

TEST_P(TownEventsPrices, OffersAskYearTimesAThousand) {
    EventFixture game;
    // Year 4 makes the expected sum 4 x 1000 = 4000. The forge case also expects 400 common and 40
    // rare materials in the same year.
    game.record->setYear(4);
    game.startEvent(1, GetParam().square);
    EXPECT_NE(game.text().find(GetParam().price), std::string::npos) << game.text();
}

INSTANTIATE_TEST_SUITE_P(Year4, TownEventsPrices,
                         Values(OfferPrice{"PostStation", "驿站", "需要金币4000"},
                                OfferPrice{"Mercenary", "雇佣兵同伴", "需要金钱4000"},
                                OfferPrice{"Port", "港口", "需要金钱4000"},
                                OfferPrice{"Training", "修行", "需要金钱4000"},
                                OfferPrice{"Forge", "煅造屋",
                                           "需要金钱4000\n需要普通材料400 \n需要珍稀材料40"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TownEventsInvest, TheOfferGrowsWithTheTownsLevel) {
    EventFixture game;
    // The expected population is (level + 1) x 1000, so level 5 shows 6000 and level 6 shows 7000.
    // The portal test relies on the same rule when it expects 4000 at level 3.
    game.square(20).setLevel(5);
    game.startEvent(20, "投资");
    EXPECT_NE(game.text().find("LV5，6000人口 -> LV6，7000人口"), std::string::npos);
    EXPECT_NE(game.text().find("需要金钱600000"), std::string::npos);
}

TEST(TownEventsForge, HalfTheForgingsFailAndTheRestSplitIntoWeaponsAndArmours) {
    EventFixture game(3);
    int failed = 0;
    int weapons = 0;
    int armours = 0;
    constexpr int kTries = 2000;
    for (int i = 0; i < kTries; ++i) {
        game.startEvent(1, "铸造");
        if (game.text() == "铸造失败") {
            ++failed;
            continue;
        }
        ASSERT_TRUE(startsWith(game.text(), "铸造成功\n\n获得新装备")) << game.text();
        // At level 1 the draw reaches no further than the first of each kind.
        const int item = namedItem(game.text());
        // Row 0 is the first weapon and row 16 the first armour. A text that names no item gives
        // -1 and fails here too.
        ASSERT_TRUE(item == 0 || item == 16) << game.text();
        (item == 0 ? weapons : armours) += 1;
    }
    // With 2000 tries at one half, the standard deviation is about 22, so 90 is four of them. The
    // difference between weapons and armours varies more, by about 32, which gives the wider 130
    // below.
    EXPECT_NEAR(failed, kTries / 2, 90);
    EXPECT_NEAR(weapons, armours, 130);
}

TEST(TownEventsForge, ABetterItemIsEquipped) {
    EventFixture game(4);
    // Forging can fail or yield armour, so it is repeated until the hero holds a weapon. The limit
    // of 50 keeps the loop finite if none ever comes.
    for (int i = 0; i < 50 && game.record->weaponName() == "无"; ++i) {
        game.startEvent(1, "铸造");
    }
    EXPECT_EQ(game.record->weaponName(), "长剑");
    EXPECT_EQ(game.record->weapon(), 8 + 5);
}

TEST(TownEventsForge, AWorseItemIsThrownAway) {
    EventFixture game(5);
    game.record->setLevel(3);
    // Both a weapon and an armour are worn, so whichever kind is forged has something to be
    // compared with.
    game.record->setWeaponName("宽剑");
    game.record->setShieldName("胸甲");
    ASSERT_EQ(game.record->weapon(), 47);
    int forged = 0;
    for (int i = 0; i < 40; ++i) {
        game.startEvent(1, "铸造");
        if (game.text() == "铸造失败") {
            continue;
        }
        ++forged;
        EXPECT_TRUE(game.text().ends_with("\n可是没有你现在的好，丢掉")) << game.text();
    }
    // Without this check the test would also pass if every forging had failed and no item had been
    // compared.
    EXPECT_GT(forged, 0);
    EXPECT_EQ(game.record->weaponName(), "宽剑");
    EXPECT_EQ(game.record->shieldName(), "胸甲");
}

TEST(TownEventsForge, PastLevelHundredTheBestOfEachKindIsTheLimit) {
    EventFixture game(6);
    // A level far above the number of items shows that the draw stops at the last row of each kind
    // instead of growing with the level.
    game.record->setLevel(200);
    std::set<int> items;
    for (int i = 0; i < 600; ++i) {
        game.startEvent(1, "铸造");
        if (game.text() != "铸造失败") {
            items.insert(namedItem(game.text()));
        }
    }
    // The set is sorted, so its first and last elements bound all the drawn rows. An unnamed item
    // would enter as -1 and break the lower bound. The last check requires that the best weapon,
    // row 15, and the best armour, row 31, both really turned up.
    EXPECT_GE(*items.begin(), 0);
    EXPECT_LE(*items.rbegin(), 31);
    EXPECT_TRUE(items.count(15) == 1 && items.count(31) == 1);
}

TEST(TownEventsStreet, OneWalkInFiveEarnsFameTheRestMeetAPickpocket) {
    EventFixture game(7);
    game.record->setYear(2);
    int famous = 0;
    constexpr int kWalks = 2000;
    for (int i = 0; i < kWalks; ++i) {
        // Money is reset for each walk because the pickpocket empties it. In year 2 the loss is
        // 2000, more than the 1500 carried, so the text tells the full loss while the purse stops
        // at 0.
        game.record->setMoney(1500);
        // Fame adds up over the walks, so each one is compared with the value just before it.
        const std::int32_t fame = game.record->fame();
        game.startEvent(1, "大街");
        if (game.text().ends_with("获得声望+1")) {
            ++famous;
            EXPECT_EQ(game.record->fame(), fame + 1);
            EXPECT_EQ(game.record->money(), 1500);
        } else {
            EXPECT_TRUE(game.text().ends_with("身上的金币少了-2000")) << game.text();
            EXPECT_EQ(game.record->money(), 0);
            EXPECT_EQ(game.record->fame(), fame);
        }
    }
    // Four standard deviations of 2000 walks at 0.2 is about 72.
    EXPECT_NEAR(famous, kWalks / 5, 72);
}

TEST(TownEventsBar, HalfTheVisitsBringAMissionTheOtherHalfAJob) {
    EventFixture game(8);
    game.record->setYear(2);
    int missions = 0;
    constexpr int kVisits = 2000;
    for (int i = 0; i < kVisits; ++i) {
        // The balance grows with each job, so it is read before the visit. A mission must leave it
        // unchanged, and a job must add exactly 1000.
        const std::int32_t money = game.record->money();
        game.startEvent(1, "酒吧");
        if (game.text() == "你在酒吧接到了新任务！\n\n\n") {
            ++missions;
            EXPECT_EQ(game.record->money(), money);
        } else {
            EXPECT_EQ(game.text(), "在酒吧里你兼职做起来了接待员\n获得金币+1000");
            EXPECT_EQ(game.record->money(), money + 1000);
        }
    }
    EXPECT_NEAR(missions, kVisits / 2, 90);
}

TEST(TownEventsTeleport, ThePortalSendsTheHeroToOneOfTheFourTowns) {
    EventFixture game(9);
    // Square 20 gets a level and support of its own, so its status line can be checked against
    // literal numbers and not only against the square's getters.
    game.square(20).setLevel(3);
    game.square(20).setSupportPeople(77);
    game.record->setDay(16);
    std::set<int> reached;
    for (int i = 0; i < 200; ++i) {
        game.landOn(16);  // 传送门
        ASSERT_EQ(game.choices(), (std::vector<std::string>{"速去", "取消"}));
        // choice gives nullptr for a missing caption. The assertion on the two captions above
        // makes sure that the button is there before it is pressed.
        game.choice("速去")->press();
        const Square* town = game.control->currentSquare();
        // The engine and the hero each keep a current square, and the portal must move both to the
        // same town.
        ASSERT_EQ(town, game.hero->currentSquare());
        reached.insert(town->index());
        EXPECT_TRUE(startsWith(game.text(), HeroRecord::green_1 + "等级：" +
                                                std::to_string(town->level()) + "   " +
                                                std::to_string(town->supportPeople()) + "支持/" +
                                                std::to_string(town->people()) + "人口"))
            << game.text();
        if (town->index() == 20) {
            EXPECT_TRUE(startsWith(game.text(), HeroRecord::green_1 + "等级：3   77支持/4000人口"));
        }
        EXPECT_EQ(game.choices().size(), 6u);
    }
    // Set equality checks both directions: each of the four towns was reached, and no other square
    // was. The day must still be 16, so travelling by portal does not count as time passing.
    EXPECT_EQ(reached, (std::set<int>{1, 12, 20, 31}));
    EXPECT_EQ(game.record->day(), 16);
}
