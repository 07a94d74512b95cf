#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "shell/Settings.h"
#include "tools/Bot.h"
#include "tools/BotStrategy.h"

// Plays many bots to the same in-game year and sums up how the hero stands at the start of
// each year across them: the median and the 10th and 90th percentiles of level, money and
// fame. Each bot plays in a child process of its own, since the game keeps its single
// instances in statics and two games in one process would share them.
class BalanceSim {
public:
    struct Options {
        int years = 100;
        int runs = 20;
        BotStrategy::Kind strategy = BotStrategy::Kind::Cautious;
        // Run k plays seed firstSeed + k.
        std::uint64_t firstSeed = 1;
        // Bots playing at once.
        int jobs = 4;
        Settings settings;
    };
    struct Band {
        double p10 = 0;
        double median = 0;
        double p90 = 0;
    };
    struct Row {
        int year = 0;
        // How many runs reached this year (a stuck run stops early).
        int runs = 0;
        Band level;
        Band money;
        Band fame;
    };
    struct Outcome {
        std::vector<Row> rows;
        // One line per run that stopped on a fault or did not finish.
        std::vector<std::string> faults;
    };

    explicit BalanceSim(Options options) : options_(std::move(options)) {}

    // Plays every run; with `progress`, says when each one ends.
    Outcome run(std::ostream* progress);

    // Linear between the two nearest ranks; `values` need not be sorted.
    static double percentile(std::vector<double> values, double fraction);
    static std::vector<Row> summarise(const std::vector<std::vector<Bot::Year>>& runs,
                                      int lastYear);
    static void writeCsv(std::ostream& out, const std::vector<Row>& rows);

private:
    struct Child;

    Bot::Options botOptions(int run) const;
    Child startChild(int run) const;

    Options options_;
};
