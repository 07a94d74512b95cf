#include "tools/Bot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "support/StoreFile.h"

namespace {

Bot::Result play(BotStrategy::Kind strategy, std::uint64_t seed, long long presses,
                 bool timeOverLoopback = false) {
    Bot::Options options;
    options.presses = presses;
    options.seed = seed;
    options.strategy = strategy;
    options.timeOverLoopback = timeOverLoopback;
    return Bot(options).run(nullptr);
}

// Two games count as equal here when these descriptions match, so a difference that Bot::describe
// leaves out goes unnoticed.
std::vector<std::string> lines(const Bot::Result& result) {
    std::vector<std::string> out;
    for (const Bot::Year& year : result.years) {
        out.push_back(Bot::describe(year));
    }
    return out;
}

struct StrategyCase {
    std::string name;
    BotStrategy::Kind kind;
};

class EveryStrategy : public ::testing::TestWithParam<StrategyCase> {};

TEST_P(EveryStrategy, PlaysItsPressesWithoutGettingStuck) {
    const Bot::Result result = play(GetParam().kind, 5, 300);
    EXPECT_TRUE(result.fault.empty()) << result.fault;
    EXPECT_EQ(result.presses, 300);
    // Stops here with fewer than two years, since the loop below would then compare nothing.
    ASSERT_GE(result.years.size(), 2u) << "300 presses walk past a year";
    for (std::size_t i = 1; i < result.years.size(); ++i) {
        // Years must rise strictly, so a year reported twice fails, while a skipped one would
        // pass.
        EXPECT_GT(result.years[i].year, result.years[i - 1].year) << "one line per new year";
    }
}

TEST_P(EveryStrategy, TheSameSeedPlaysTheSameGame) {
    EXPECT_EQ(lines(play(GetParam().kind, 11, 200)), lines(play(GetParam().kind, 11, 200)));
}

// The bot's clock is answered in the process for speed; the game it plays must be the one
// a clock asking over loopback plays.
TEST_P(EveryStrategy, TheClockAnsweredInTheProcessPlaysTheLoopbackGame) {
    const Bot::Result inProcess = play(GetParam().kind, 3, 150);
    // Same strategy, seed and presses as the run above; only the route to the time service
    // differs.
    const Bot::Result loopback = play(GetParam().kind, 3, 150, true);
    EXPECT_TRUE(loopback.fault.empty()) << loopback.fault;
    EXPECT_EQ(lines(inProcess), lines(loopback));
}

INSTANTIATE_TEST_SUITE_P(Bot, EveryStrategy,
                         ::testing::Values(StrategyCase{"Cautious", BotStrategy::Kind::Cautious},
                                           StrategyCase{"Greedy", BotStrategy::Kind::Greedy},
                                           StrategyCase{"Random", BotStrategy::Kind::Random}),
                         [](const ::testing::TestParamInfo<StrategyCase>& info) {
                             // GoogleTest builds the test name from this, so names must be unique
                             // and made of letters, digits or underscores.
                             return info.param.name;
                         });

// With diamonds to spend and energy short of full, the shop's first exchange would waste
// some and asks: the greedy bot says yes, as it bought before the shop asked, and goes on
// to the exchanges after it instead of stopping at the question.
TEST(BotShop, AQuestionBeforeAWastefulExchangeIsAnsweredYes) {
    StoreFile file("bot-shop-question");
    {
        std::unique_ptr<Store> store = file.open();
        store->setInt("DIAMONDS", 100000);
        store->commit();
    }
    Bot::Options options;
    options.presses = 12;
    options.seed = 3;
    options.strategy = BotStrategy::Kind::Greedy;
    options.store = file.path();
    const Bot::Result result = Bot(options).run(nullptr);
    ASSERT_TRUE(result.fault.empty()) << result.fault;
    const std::unique_ptr<Store> store = file.open();
    // Energy +20 (10 diamonds, with points past the cap), then both money exchanges (10
    // and 100); a declined question leaves exchanges the bot chose unmade.
    EXPECT_LE(store->getInt("DIAMONDS"), 100000 - 120);
}

TEST(BotStrategyNames, OnlyTheThreeStrategiesAreKnown) {
    EXPECT_EQ(BotStrategy::named("cautious"), BotStrategy::Kind::Cautious);
    EXPECT_EQ(BotStrategy::named("greedy"), BotStrategy::Kind::Greedy);
    EXPECT_EQ(BotStrategy::named("random"), BotStrategy::Kind::Random);
    // Names match by exact case, and an unknown one gives an empty result, not a default strategy.
    EXPECT_FALSE(BotStrategy::named("Greedy"));
    EXPECT_FALSE(BotStrategy::named(""));
}

}  // namespace
