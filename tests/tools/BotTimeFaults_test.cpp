#include "tools/BotTimeFaults.h"

#include <gtest/gtest.h>

#include "tools/Bot.h"

namespace {

// A bot session through every fault of the embedded time service: down, hung, garbage and
// ten years ahead, each followed by the true time again (8 phases of 40 presses; a wait for
// energy ends a fault early, so more may be played).
TEST(BotTimeFaults, TheGamePlaysOnThroughEveryFaultOfTheTimeService) {
    for (const BotStrategy::Kind strategy :
         {BotStrategy::Kind::Greedy, BotStrategy::Kind::Random}) {
        Bot::Options options;
        options.presses = 8 * BotTimeFaults::kPressesPerPhase;
        options.seed = 3;
        options.strategy = strategy;
        options.timeFaults = true;
        const Bot::Result result = Bot(options).run(nullptr);
        EXPECT_TRUE(result.fault.empty()) << result.fault;
        EXPECT_EQ(result.presses, options.presses);
        EXPECT_GE(result.timeFaultsPlayed, 4) << "each of the four faults, in turn";
        EXPECT_LE(result.worstClockReturnSeconds, BotTimeFaults::kSaneWithinSeconds);
        // No frame waits on the service, whatever it does: a frame takes microseconds, and
        // 50 ms leaves room for a loaded machine.
        EXPECT_LT(result.worstFrameSeconds, 0.050);
    }
}

}  // namespace
