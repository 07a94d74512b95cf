/*
 * Buys mounts, hires partners, goes fishing and takes lessons through the event engine, and checks
 * what the story text says against what the hero ends up with. The draws grow with the hero's
 * level, so the mount and partner tests repeat a purchase many times, turn each text back into a
 * table row with namedRow, and compare the lowest and highest rows seen. Chances are checked by
 * counting over many rounds with a tolerance. The hero's record carries over from one round to the
 * next, so money is read or set again before each trip.
 */
#include "events/TradeEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "events/EventFixture.h"
#include "tables/GameTables.h"

namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// The position of the longest table name the text holds, among [first, last]; -1 for none.
template <typename Table>
int namedRow(const Table& table, const std::string& text, int first, int last) {
    // Both bounds are included and must lie inside the table, as rows are indexed without a check.
    // Narrowing the range keeps names of other kinds of item from matching; of equally long names
    // the first row stays.
    int found = -1;
    std::size_t longest = 0;
    for (int i = first; i <= last; ++i) {
        const std::string& name = table.rows[static_cast<std::size_t>(i)].name;
        if (text.find(name) != std::string::npos && name.size() > longest) {
            found = i;
            longest = name.size();
        }
    }
    return found;
}

}  // namespace

// The lowest and highest table rows that must both turn up over many draws at this level.
struct DrawReach {
    int level;
    int lowest;
    int highest;
};

class TradeEventsMountDraw : public TestWithParam<DrawReach> {};

TEST_P(TradeEventsMountDraw, TheMountReachGrowsWithTheLevel) {
    EventFixture game(11);
    game.record->setLevel(GetParam().level);
    std::set<int> drawn;
    for (int i = 0; i < 600; ++i) {
        game.startEvent(4, "购买坐骑");
        drawn.insert(namedRow(GameTables::instance().items, game.text(), 37, 42));
    }
    // A text that names no row puts -1 first in the set, so this also catches a purchase without a
    // known mount.
    EXPECT_EQ(*drawn.begin(), GetParam().lowest);
    EXPECT_EQ(*drawn.rbegin(), GetParam().highest);
}

// The expected rows fit level * 6 / 100, rounded down, for the six mounts from row 37: level 16
// gives 0.96 and stays at 37, level 17 gives 1.02 and reaches 38, level 99 gives 5.94 and reaches
// 42. Level 300 shows that the reach ends with the table.
INSTANTIATE_TEST_SUITE_P(Levels, TradeEventsMountDraw,
                         Values(DrawReach{1, 37, 37}, DrawReach{16, 37, 37}, DrawReach{17, 37, 38},
                                DrawReach{99, 37, 42}, DrawReach{300, 37, 42}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(TradeEventsMount, OnlyABetterMountIsKept) {
    EventFixture game(12);
    game.startEvent(4, "购买坐骑");
    EXPECT_EQ(game.text(), "购买成功\n获得新坐骑" + HeroRecord::green_1 + "野马</color>");
    EXPECT_EQ(game.record->horseName(), "野马");
    EXPECT_EQ(game.record->mountStrength(), 120);

    // At this level the draw is still the same wild horse, so a better mount has to be in place
    // for it to be turned down.
    game.record->setHorseName("骏马");
    game.startEvent(4, "购买坐骑");
    EXPECT_TRUE(game.text().ends_with("野马</color>\n可是还没你现在的好，放掉")) << game.text();
    EXPECT_EQ(game.record->horseName(), "骏马");
}

class TradeEventsPartnerDraw : public TestWithParam<DrawReach> {};

TEST_P(TradeEventsPartnerDraw, ThePartnerReachGrowsWithTheLevel) {
    EventFixture game(13);
    game.record->setLevel(GetParam().level);
    std::set<int> drawn;
    for (int i = 0; i < 800; ++i) {
        game.startEvent(10, "招募");
        drawn.insert(namedRow(GameTables::instance().partners, game.text(), 0, 19));
    }
    EXPECT_EQ(*drawn.begin(), GetParam().lowest);
    EXPECT_EQ(*drawn.rbegin(), GetParam().highest);
}

// The same rule with twenty partners: level 4 gives 0.8 and stays at row 0, level 11 gives 2.2 and
// reaches row 2, level 99 gives 19.8 and reaches row 19.
INSTANTIATE_TEST_SUITE_P(Levels, TradeEventsPartnerDraw,
                         Values(DrawReach{1, 0, 0}, DrawReach{4, 0, 0}, DrawReach{11, 0, 2},
                                DrawReach{99, 0, 19}, DrawReach{300, 0, 19}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(TradeEventsPartner, TheDrawnPartnerIsNamedEvenWhenItIsNotTaken) {
    EventFixture game(14);
    game.record->setPartnerName("高级盗贼");
    game.startEvent(10, "招募");
    // Unlike the mount's text, this one does not say that the newcomer was turned down; only the
    // record shows it.
    EXPECT_EQ(game.text(), "招募成功\n\n你获得新同伴" + HeroRecord::green_1 + "初级战士</color>");
    EXPECT_EQ(game.record->partnerName(), "高级盗贼");

    // At level 50 stronger partners come into reach. The loop stops at the first change of
    // partner, and the strength shows that it was a gain.
    game.record->setLevel(50);
    for (int i = 0; i < 20 && game.record->partnerName() == "高级盗贼"; ++i) {
        game.startEvent(10, "招募");
    }
    EXPECT_GT(game.record->partnerStrength(), 300);
}

TEST(TradeEventsFishing, HalfTheTripsCatchBetweenOneAndTwoYearsWorth) {
    EventFixture game(15);
    game.record->setYear(3);
    int catches = 0;
    // Above any possible catch, so the first one replaces it.
    std::int32_t smallest = 1 << 30;
    std::int32_t largest = 0;
    constexpr int kTrips = 2000;
    for (int i = 0; i < kTrips; ++i) {
        const std::int32_t before = game.record->money();
        game.startEvent(24, "钓鱼");
        if (game.text() == "突遭暴雨，无获而返") {
            EXPECT_EQ(game.record->money(), before);
            continue;
        }
        ++catches;
        const std::string prefix = "你钓到大鱼，卖了换钱\n获得金钱" + HeroRecord::yellow_1;
        ASSERT_EQ(game.text().rfind(prefix, 0), 0u) << game.text();
        // stoi stops at the first character that is not a digit, so whatever follows the number
        // does no harm.
        const std::int32_t gain = std::stoi(game.text().substr(prefix.size()));
        EXPECT_EQ(game.record->money(), before + gain);
        smallest = std::min(smallest, gain);
        largest = std::max(largest, gain);
    }
    EXPECT_NEAR(catches, kTrips / 2, 90);
    EXPECT_GE(smallest, 3000);
    // In year 3 a catch is worth 3000 to 6000. With about 1000 catches, some should fall within a
    // hundred of each end, which shows that the whole range is used.
    EXPECT_LT(smallest, 3100);
    EXPECT_LE(largest, 6000);
    EXPECT_GT(largest, 5900);
}

TEST(TradeEventsFishing, ACatchOnAFullPurseStopsAtTheLargestValue) {
    EventFixture game(15);
    int catches = 0;
    for (int i = 0; i < 20; ++i) {
        // Set again before each trip, leaving room for just 47 more, so that each catch runs into
        // the limit.
        game.record->setMoney(2147483600);
        game.startEvent(24, "钓鱼");
        if (game.text() != "突遭暴雨，无获而返") {
            ++catches;
            EXPECT_EQ(game.record->money(), 2147483647) << game.text();
        }
    }
    // Proves that the check on the full purse ran at least once.
    EXPECT_GT(catches, 0);
}

TEST(TradeEventsLesson, ASuccessfulLessonTeachesASkill) {
    EventFixture game(16);
    int failed = 0;
    bool learned = false;
    constexpr int kLessons = 400;
    for (int i = 0; i < kLessons; ++i) {
        game.startEvent(7, "学技能");
        if (game.text() == "学技能失败") {
            ++failed;
            continue;
        }
        // At level 1 every lesson draws the first skill, so only the first one teaches.
        const std::string taught = "你遭遇了按钮学技能\n获得新技能" + HeroRecord::green_2 + "防御";
        ASSERT_EQ(game.text().rfind(taught, 0), 0u) << game.text();
        // The flag is still false at the first success, so the closing remark must be missing then
        // and present at each later one. It is set only after this comparison.
        EXPECT_EQ(game.text().ends_with("可是这个技能你已学会</color>"), learned) << game.text();
        learned = true;
    }
    EXPECT_TRUE(learned);
    // The spread of 400 even chances is 10, so 40 allows four of them.
    EXPECT_NEAR(failed, kLessons / 2, 40);
}
