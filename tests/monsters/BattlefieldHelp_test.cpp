#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "monsters/BattlefieldPanel.h"
#include "support/RebalancedTables.h"
#include "tables/GameWords.h"

namespace {

std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> numbers;
    const std::regex digits("[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), digits);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoi(it->str()));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Every number the help names is one the battlefield plays by, whatever balance.tsv says:
// the seconds between blows, the money one needs to call farmers and their price, and the
// time limit in minutes.
TEST(BattlefieldHelp, TheHelpNamesTheNumbersTheBattlefieldPlaysBy) {
    using Changes = std::initializer_list<std::pair<std::string, std::string>>;
    const Changes balances[] = {
        {},
        {{"battlefield.strike_seconds", "4"},
         {"battlefield.farmer_money_threshold", "800"},
         {"battlefield.farmer_price", "12"},
         {"battlefield.fight_seconds", "900"}},
    };
    for (const Changes& changes : balances) {
        const RebalancedTables tables(changes);
        std::vector<int> played = {
            tunedInt("battlefield.strike_seconds"), tunedInt("battlefield.farmer_money_threshold"),
            tunedInt("battlefield.farmer_price"), tunedInt("battlefield.fight_seconds") / 60};
        std::sort(played.begin(), played.end());
        const std::string help = BattlefieldPanel::helpText();
        EXPECT_EQ(numbersIn(help), played) << help;
    }
}

}  // namespace
