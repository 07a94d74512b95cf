/*
 * Checks that saturatingSum adds a 64-bit change to a 32-bit value and clamps the result at the
 * 32-bit limits, by running one table of value, change and expected sum.
 */
#include "hero/SaturatingSum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(SaturatingSum, StopsAtTheEdgesOfA32BitNumberInsteadOfWrapping) {
    struct Case {
        std::int32_t value;
        std::int64_t change;
        std::int32_t sum;
    };
    // The top is 2147483647, so from 2147483600 a change of 46 still lands one below it and 47
    // meets it exactly. The two 32-bit limits added together give -1, which needs no clamping.
    const Case cases[] = {
        {0, 0, 0},
        {140, 12, 152},
        {2147483600, 140, kMax},  // a battle's haul on a full purse
        {2147483600, 47, kMax},   // exactly reaching the top
        {2147483600, 46, kMax - 1},
        {kMax, 1, kMax},
        {kMax, 0, kMax},
        {kMax, -1, kMax - 1},
        {kMax, kMax, kMax},
        {kMax, kMin, -1},
        {kMin, -1, kMin},
        {kMin, kMax, -1},
        {5, -3, 2},
        {0, kMax64, kMax},  // a change far past 32 bits
        {kMax, kMin64, kMin},
        {-5, kMax64, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingSum(c.value, c.change), c.sum) << c.value << " + " << c.change;
    }
}

}  // namespace
