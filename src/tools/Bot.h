#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "shell/Settings.h"
#include "tools/BotStrategy.h"

class Button;
class GameApp;
class GameDriverHost;
class Modal;
class World;

// Plays the real game headless by a strategy, as a player would: the same screens and
// frame order, on a clock moved by the frames, with large steps wherever nothing waits on
// a short one (the walk, an empty energy bar, a death). It presses the dice, answers the
// choices, opens every panel of the menu and uses it, and revives when dead.
class Bot {
public:
    struct Options {
        long long presses = 1000;
        // Stop on reaching this in-game year instead (the balance simulator).
        std::optional<int> untilYear;
        std::uint64_t seed = 1;
        BotStrategy::Kind strategy = BotStrategy::Kind::Cautious;
        std::optional<std::filesystem::path> store;
        Settings settings;
        // Puts the embedded time service through its faults while playing (BotTimeFaults).
        bool timeFaults = false;
        // The network clock asks the embedded service on loopback, as a window's does,
        // instead of being answered in the process; time faults always do.
        bool timeOverLoopback = false;
        // The event engine's developer setting (1 loses every battle, 2 wins every one).
        int forcedBattleOutcome = 0;
        // Keeps a BotLedger in the save (the crash test reads it).
        bool ledger = false;
    };
    // The hero at the start of an in-game year.
    struct Year {
        int year = 0;
        int level = 0;
        long long money = 0;
        long long commonMaterials = 0;
        long long rareMaterials = 0;
        long long fame = 0;
        long long cards = 0;
        int deaths = 0;
    };
    struct Result {
        long long presses = 0;
        double cpuSeconds = 0;
        // Every year reached, when run() was given no stream; a stream gets them as they
        // come instead, so a session of any length keeps its memory flat.
        std::vector<Year> years;
        // Empty when the game never got stuck.
        std::string fault;
        // The longest game frame after the first few, on the steady clock.
        double worstFrameSeconds = 0;
        // With time faults: how many were played, and the longest wait for the network
        // clock to read right again once the service answered sanely.
        int timeFaultsPlayed = 0;
        double worstClockReturnSeconds = 0;
    };

    explicit Bot(Options options) : options_(std::move(options)) {}

    // Runs to the end; with `out`, writes one line per in-game year as it goes (and keeps
    // none in the result).
    Result run(std::ostream* out);

    static std::string describe(const Year& year);

private:
    struct Session;

    Options options_;
};
