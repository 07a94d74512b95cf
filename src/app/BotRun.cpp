/*
 * Copies the command line's options into a bot run, plays it, and turns the result into printed
 * totals and an exit status. A store error ends the run with 2 before any totals. A fault found in
 * play gives 1, but only after the totals are printed, and a run without either gives 0.
 */
#include "app/BotRun.h"

#include <iomanip>
#include <iostream>

#include "app/RunOptions.h"
#include "engine/store/Store.h"
#include "tools/Bot.h"

int runBot(const RunOptions& options) {
    Bot::Options bot;
    bot.presses = options.botPresses;
    bot.seed = options.seed.value_or(1);
    // The name must be one that named() knows; RunOptions::parse lets only cautious, greedy and
    // random through.
    bot.strategy = *BotStrategy::named(options.botStrategy);
    bot.store = options.store;
    bot.settings = options.settings;
    bot.timeFaults = options.botTimeFaults;
    bot.forcedBattleOutcome = options.botForcedBattleOutcome;
    bot.ledger = options.botLedger;
    Bot::Result result;
    try {
        result = Bot(bot).run(&std::cout);
    } catch (const StoreError& error) {
        std::cerr << "herodice: " << error.what() << '\n';
        return 2;
    }
    // A run too short to register CPU time reports 0 instead of dividing by zero.
    const double perSecond =
        result.cpuSeconds > 0 ? static_cast<double>(result.presses) / result.cpuSeconds : 0;
    std::cout << "bot: " << result.presses << " presses in " << std::fixed << std::setprecision(2)
              << result.cpuSeconds << " CPU seconds (" << std::setprecision(0) << perSecond
              << " presses per CPU second)\n";
    // std::fixed is still set on std::cout from the line above, so only the precision changes
    // here.
    if (options.botTimeFaults) {
        std::cout << "time faults: " << result.timeFaultsPlayed << " played, worst frame "
                  << std::setprecision(1) << result.worstFrameSeconds * 1000
                  << " ms, the clock read right again within " << result.worstClockReturnSeconds
                  << " s\n";
    }
    if (!result.fault.empty()) {
        std::cerr << "herodice: bot: " << result.fault << '\n';
        return 1;
    }
    return 0;
}
