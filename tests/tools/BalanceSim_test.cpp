/*
 * Tests the balance statistics from the single percentile up to a full simulation. Percentiles are
 * checked on small lists, then summarise is fed hand-made years so that each figure can be worked
 * out on paper, and writeCsv is compared with an exact text. The last test plays real bots twice
 * with the same options and compares the two tables, which holds only if no result depends on the
 * order in which the parallel runs finish.
 */
#include "tools/BalanceSim.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct PercentileCase {
    std::vector<double> values;
    double fraction;
    double expected;
};

class Percentiles : public ::testing::TestWithParam<PercentileCase> {};

// The rank is the fraction times the count less one, and a rank between two values is
// interpolated: 0.9 of ten values is rank 8.1, a tenth of the way from 80 to 90, so 81. An empty
// list gives 0.
TEST_P(Percentiles, LieBetweenTheNearestRanks) {
    EXPECT_DOUBLE_EQ(BalanceSim::percentile(GetParam().values, GetParam().fraction),
                     GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    BalanceSim, Percentiles,
    ::testing::Values(PercentileCase{{}, 0.5, 0}, PercentileCase{{7}, 0.1, 7},
                      PercentileCase{{7}, 0.9, 7},
                      // Unsorted input: the median of 1..5 is 3.
                      PercentileCase{{5, 1, 4, 2, 3}, 0.5, 3},
                      PercentileCase{{1, 2, 3, 4}, 0.5, 2.5},
                      // Ranks 0..9: the 10th percentile sits at rank 0.9.
                      PercentileCase{{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 0.1, 9},
                      PercentileCase{{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, 0.9, 81},
                      PercentileCase{{3, 3, 3}, 0.9, 3}));

Bot::Year yearOf(int year, int level, long long money, long long fame) {
    Bot::Year y;
    y.year = year;
    y.level = level;
    y.money = money;
    y.fame = fame;
    return y;
}

TEST(BalanceSimSummary, CountsEachYearOverTheRunsThatReachedIt) {
    const std::vector<std::vector<Bot::Year>> runs = {
        {yearOf(1, 1, 0, 5), yearOf(2, 2, 100, 6), yearOf(3, 3, 300, 9)},
        {yearOf(1, 1, 0, 5), yearOf(2, 4, 500, 8)},  // stuck in year 2
        {yearOf(1, 1, 0, 5), yearOf(2, 3, 200, 7), yearOf(3, 5, 900, 11)},
    };
    // Four years are asked for, but a year that no run reached gets no row.
    const std::vector<BalanceSim::Row> rows = BalanceSim::summarise(runs, 4);
    ASSERT_EQ(rows.size(), 3u) << "nobody reached year 4";
    EXPECT_EQ(rows[0].runs, 3);
    EXPECT_EQ(rows[1].runs, 3);
    EXPECT_EQ(rows[2].runs, 2);
    EXPECT_DOUBLE_EQ(rows[1].level.median, 3);
    EXPECT_DOUBLE_EQ(rows[1].money.median, 200);
    // Year 2 has fames 6, 7 and 8; the 10th percentile is at rank 0.2, so 6.2.
    EXPECT_DOUBLE_EQ(rows[1].fame.p10, 6.2);
    EXPECT_DOUBLE_EQ(rows[1].fame.p90, 7.8);
    EXPECT_DOUBLE_EQ(rows[2].money.median, 600);
    // Only two runs count in year 3, with levels 3 and 5: rank 0.9 gives 3 + 0.9 * 2 = 4.8.
    EXPECT_DOUBLE_EQ(rows[2].level.p90, 4.8);
}

TEST(BalanceSimSummary, TheTableHasAHeaderAndOneLinePerYear) {
    BalanceSim::Row row;
    row.year = 7;
    row.runs = 20;
    row.level = {1, 2, 3};
    row.money = {100, 250.5, 4000};
    // 7.25 lies exactly between two one-decimal values and is written as 7.2, the even digit.
    row.fame = {5, 6, 7.25};
    std::ostringstream out;
    BalanceSim::writeCsv(out, {row});
    EXPECT_EQ(out.str(),
              "year,runs,level_p10,level_median,level_p90,money_p10,money_median,money_p90,"
              "fame_p10,fame_median,fame_p90\n"
              "7,20,1.0,2.0,3.0,100.0,250.5,4000.0,5.0,6.0,7.2\n");
}

// Real bots, each in a process of its own.
TEST(BalanceSimRun, EveryRunPlaysToTheYearAndTheSameSeedsGiveTheSameTable) {
    BalanceSim::Options options;
    options.years = 3;
    options.runs = 3;
    options.jobs = 2;
    options.strategy = BotStrategy::Kind::Random;
    const BalanceSim::Outcome first = BalanceSim(options).run(nullptr);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(first.faults.empty()) << first.faults.front();
    ASSERT_EQ(first.rows.size(), 3u);
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        EXPECT_EQ(first.rows[i].year, static_cast<int>(i) + 1);
        // All three runs count in each year, so none stopped early.
        EXPECT_EQ(first.rows[i].runs, 3);
        EXPECT_GE(first.rows[i].level.p10, 1);
        EXPECT_LE(first.rows[i].level.p10, first.rows[i].level.median);
        EXPECT_LE(first.rows[i].level.median, first.rows[i].level.p90);
    }
    std::ostringstream a;
    std::ostringstream b;
    BalanceSim::writeCsv(a, first.rows);
    BalanceSim::writeCsv(b, BalanceSim(options).run(nullptr).rows);
    EXPECT_EQ(a.str(), b.str());
}

}  // namespace
