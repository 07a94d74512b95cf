/*
 * Checks the random choice of monsters and of two-part names against the shipped table. Fixed
 * seeds make each run repeat the same draws, so the statistical limits cannot fail by chance from
 * one run to the next. Names come back as one joined string, which halves() takes apart with the
 * table's own names.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/base/Rng.h"
#include "monsters/MonsterPicker.h"
#include "tables/GameTables.h"

namespace {

// The two halves of "(AB)", split where a personal name of the table ends A.
std::pair<std::string, std::string> halves(const std::string& name) {
    // Drops the two parentheses, one byte each; the names between them are several bytes per
    // character.
    const std::string inner = name.substr(1, name.size() - 2);
    for (const MonsterRow& firstRow : GameTables::instance().monsters.rows) {
        const std::string& first = firstRow.personalName;
        // A matching beginning is not enough, since the rest must be a name as well. If it is not,
        // the search goes on with the next row.
        if (inner.starts_with(first)) {
            const std::string rest = inner.substr(first.size());
            for (const MonsterRow& second : GameTables::instance().monsters.rows) {
                if (rest == second.personalName) {
                    return {first, second.personalName};
                }
            }
        }
    }
    // Two empty strings mean that no split fits, which the caller checks through the first one.
    return {};
}

}  // namespace

TEST(MonsterPicker, RandomIndexCoversEveryRowEvenly) {
    Rng rng(7);
    MonsterPicker monsters(rng);
    constexpr int kDraws = 30000;
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const int index = monsters.randomIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 30);
        ++seen[index];
    }
    ASSERT_EQ(seen.size(), 30u);
    // Chi-squared with 29 degrees of freedom: 58.3 is the 0.1 % tail.
    double chi = 0;
    // 1000 draws for each row. A row drawn 1100 times would add 100 * 100 / 1000 = 10 to the sum.
    const double expected = kDraws / 30.0;
    for (const auto& [index, count] : seen) {
        chi += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chi, 58.3);
}

TEST(MonsterPicker, RowdataByIndexIsTheTablesOwnRow) {
    Rng rng(1);
    MonsterPicker monsters(rng);
    const auto& rows = GameTables::instance().monsters.rows;
    // Compares addresses, so a copy of the row would fail even with equal contents.
    EXPECT_EQ(&monsters.rowdataByIndex(0), &rows[0]);
    EXPECT_EQ(monsters.rowdataByIndex(0).species, "恶狼");
    EXPECT_EQ(monsters.rowdataByIndex(29).species, "剧毒飞蛾");
    EXPECT_EQ(monsters.rowdataByIndex(29).id, 30);
}

TEST(MonsterPicker, RandomNameJoinsTwoDifferentPersonalNames) {
    Rng rng(3);
    MonsterPicker monsters(rng);
    std::set<std::string> firsts;
    std::set<std::string> pairs;
    for (int i = 0; i < 20000; ++i) {
        const std::string name = monsters.randomName();
        ASSERT_TRUE(name.starts_with("(") && name.ends_with(")")) << name;
        const auto [first, second] = halves(name);
        ASSERT_FALSE(first.empty()) << name << " is not two personal names";
        // "海姆", "尼德" and "霍格" stand in two rows each: the redraw compares the names.
        ASSERT_NE(first, second) << name;
        firsts.insert(first);
        pairs.insert(name);
    }
    // 30 rows with three names that stand twice leave 27 different ones.
    EXPECT_EQ(firsts.size(), 27u) << "every distinct personal name comes first sometimes";
    // Two different rows can give this pair, so comparing row numbers alone would let it through.
    EXPECT_FALSE(pairs.contains("(海姆海姆)"));
    EXPECT_TRUE(pairs.contains("(耶梦芬)"));
}
