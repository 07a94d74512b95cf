#include "engine/base/Rng.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Pearson's statistic for counts expected to be equal.
double chiSquared(const std::vector<int>& counts, int draws) {
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (int count : counts) {
        const double off = count - expected;
        sum += off * off / expected;
    }
    return sum;
}

}  // namespace

// A seed must mean the same game with any standard library and on any machine, so the draws
// of one seed are pinned here. The values come from a separate implementation of the 64-bit
// Mersenne Twister (checked against the standard's 10000th output, 9981545732273789042) and
// of the bounded draw; the four draws over a span of 2^31 + 1 include four rejected words,
// and the two empty ranges take no word at all.
TEST(RngDraws, ASeedGivesTheSameDrawsEverywhere) {
    enum class Draw { kRange, kValue };
    struct Case {
        Draw draw;
        std::int32_t minInclusive;
        std::int32_t maxExclusive;
        // kRange: the integer drawn; kValue: the real drawn times 2^24.
        std::int32_t expected;
    };
    constexpr std::int32_t kMin = INT32_MIN;
    constexpr std::int32_t kMax = INT32_MAX;
    const std::vector<Case> cases = {
        {Draw::kRange, 1, 7, 2},
        {Draw::kRange, 0, 38, 22},
        {Draw::kValue, 0, 0, 15440413},
        {Draw::kRange, -5, 5, -5},
        {Draw::kRange, 0, 100, 12},
        {Draw::kRange, kMin, 1, -1034155608},
        {Draw::kValue, 0, 0, 2124462},
        {Draw::kRange, kMin, kMax, 1460279326},
        {Draw::kRange, 2, 7, 5},
        {Draw::kRange, 0, 1000000, 577930},
        {Draw::kRange, kMin, 1, -901741097},
        {Draw::kRange, kMin, 1, -742241762},
        {Draw::kValue, 0, 0, 13226666},
        {Draw::kRange, 0, 3, 2},
        {Draw::kRange, 1, 2, 1},
        {Draw::kRange, 7, 7, 7},
        {Draw::kRange, 9, 3, 9},
        {Draw::kRange, 1, 13, 4},
        {Draw::kValue, 0, 0, 8869650},
        {Draw::kRange, kMin, 1, -262442450},
        {Draw::kRange, 0, 38, 13},
        {Draw::kRange, 1, 7, 2},
        {Draw::kValue, 0, 0, 12560006},
        {Draw::kRange, -100, -90, -99},
        {Draw::kRange, 0, 2, 0},
    };
    Rng rng(20261225);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("draw " + std::to_string(i));
        if (c.draw == Draw::kRange) {
            EXPECT_EQ(rng.range(c.minInclusive, c.maxExclusive), c.expected);
        } else {
            EXPECT_EQ(rng.value() * 16777216.0f, static_cast<float>(c.expected));
        }
    }
}

TEST(RngDraws, SeedingAgainRepeatsTheDraws) {
    Rng rng(7);
    std::array<std::int32_t, 8> first{};
    for (auto& draw : first) {
        draw = rng.range(0, 1000);
    }
    rng.seed(7);
    for (std::int32_t draw : first) {
        EXPECT_EQ(rng.range(0, 1000), draw);
    }
}

// Each test below draws from a fixed seed and holds the statistic under its 0.1 % critical
// value, so a fair routine passes for good while a biased one (a plain modulo, an off-by-one
// end) lands far above it.
TEST(RngUniformity, TheSixFacesOfADieComeEquallyOften) {
    Rng rng(1);
    constexpr int kDraws = 60000;
    std::vector<int> counts(6, 0);
    for (int i = 0; i < kDraws; ++i) {
        const std::int32_t face = rng.range(1, 7);
        ASSERT_GE(face, 1);
        ASSERT_LE(face, 6);
        ++counts[face - 1];
    }
    // 5 degrees of freedom: 20.52 at 0.1 %.
    EXPECT_LT(chiSquared(counts, kDraws), 20.52);
}

// A span of 3 * 2^30 is where a plain modulo of 32 bits fails worst: the first third would
// come twice as often as each of the others.
TEST(RngUniformity, ASpanThatDoesNotDivideTheWordStaysEven) {
    Rng rng(2);
    constexpr int kDraws = 30000;
    constexpr std::int64_t kThird = std::int64_t{1} << 30;
    std::vector<int> counts(3, 0);
    for (int i = 0; i < kDraws; ++i) {
        const std::int64_t drawn =
            rng.range(INT32_MIN, static_cast<std::int32_t>(INT32_MIN + 3 * kThird));
        ++counts[static_cast<std::size_t>((drawn - INT32_MIN) / kThird)];
    }
    // 2 degrees of freedom: 13.82 at 0.1 %.
    EXPECT_LT(chiSquared(counts, kDraws), 13.82);
}

TEST(RngUniformity, RealsFillTheUnitIntervalEvenly) {
    Rng rng(3);
    constexpr int kDraws = 64000;
    std::vector<int> counts(16, 0);
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const float drawn = rng.value();
        ASSERT_GE(drawn, 0.0f);
        ASSERT_LE(drawn, 1.0f);
        sum += drawn;
        // 1.0 itself is one value in 2^24 + 1; it counts with the top bin.
        ++counts[std::min(static_cast<std::size_t>(drawn * 16.0f), std::size_t{15})];
    }
    // 15 degrees of freedom: 37.70 at 0.1 %.
    EXPECT_LT(chiSquared(counts, kDraws), 37.70);
    // The mean of a uniform [0, 1] is 1/2 with a standard deviation of 1 / sqrt(12 n), here
    // 0.00114; four of those allowed.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.0046);
}

TEST(RngUniformity, RealRangesKeepTheirEnds) {
    Rng rng(4);
    for (int i = 0; i < 10000; ++i) {
        const float drawn = rng.range(1.0f, 2.0f);
        ASSERT_GE(drawn, 1.0f);
        ASSERT_LE(drawn, 2.0f);
    }
}
