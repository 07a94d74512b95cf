/*
 * Turns the command line and the settings file into one RunOptions. The command line is parsed
 * first, into the result or into local variables, and the subcommand or --headless picks the mode.
 * The settings are loaded after that, their empty paths are filled with built or installed data,
 * and options given on the command line are laid over them. That order matters: loading replaces
 * the settings whole, so an override written earlier would be lost.
 */
#include "app/RunOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <string_view>

#include "shell/DataDir.h"

namespace {

// The game's own text font, cut at build time; with none there (a build that skipped
// it), fontconfig finds the family.
std::string ownTextFont() {
    // An empty folder or a missing file both give an empty string. The error_code form keeps a
    // failed look at the disk from throwing.
    const std::filesystem::path fonts = DataDir::findBuilt("fonts");
    std::error_code error;
    if (fonts.empty() || !std::filesystem::is_regular_file(fonts / "herodice-sc.otf", error)) {
        return {};
    }
    return (fonts / "herodice-sc.otf").string();
}

// A window side the game can lay out on, and one no display reaches.
constexpr int kLeastSide = 100;
constexpr int kMostSide = 10000;

// Reads "390x844" by splitting at the first x into "390" and "844". Both sides must hold, so a
// missing or bad one refuses the whole size.
std::optional<RunOptions::ScreenSize> parseSize(const std::string& text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    auto side = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The end check refuses trailing characters: in "390x844x2" the second side stops at its
        // x. An empty side or a number too large for int comes back as an error, and a negative
        // one falls below the least side.
        if (error != std::errc() || end != digits.data() + digits.size() || value < kLeastSide ||
            value > kMostSide) {
            return std::nullopt;
        }
        return value;
    };
    const std::optional<int> width = side(std::string_view(text).substr(0, cross));
    const std::optional<int> height = side(std::string_view(text).substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return RunOptions::ScreenSize{*width, *height};
}

}  // namespace

// The macro has to be a string literal, since the --version text below joins it to another
// literal.
std::string_view RunOptions::version() {
    return HERODICE_VERSION;
}

// Returns nullopt when the run should go on, or the exit status when it should end: 0 after help
// or the version, 2 after a bad option. On an early return the options may be only partly filled.
// What Settings::load throws passes through to the caller.
std::optional<int> RunOptions::parse(int argc, char** argv, RunOptions& into) {
    CLI::App cli{"herodice: a dice-board role-playing game"};
    // The options below hold references to these variables and write to them during cli.parse, so
    // they must live until then. An empty string later means that the option was not given.
    std::string settingsFile;
    std::string store;
    std::string screenshot;
    std::string record;
    std::string timeHost;
    std::string size;
    // Shared by the main command, bot and sim; whether it was given at all is asked of the parser
    // further down.
    std::uint64_t seed = 0;
    bool headless = false;

    cli.add_option("--settings", settingsFile, "settings file (TOML)");
    cli.add_option("--store", store, "the save file (headless runs: a fresh one in memory)");
    cli.add_option("--seed", seed, "seed of the random source");
    cli.add_flag("--headless", headless, "run without a window (with --script)");
    cli.add_option("--script", into.script, "driver script to run, - for standard input");
    cli.add_option("--screenshot", screenshot, "save a PNG of the window after --frames frames");
    cli.add_option("--frames", into.screenshotFrames, "frames before --screenshot")
        ->check(CLI::PositiveNumber);
    cli.add_option("--size", size,
                   "WxH: lay the screens out for a screen of that size (the window opens at it)");
    cli.add_option("--time-host", timeHost, "host[:port] of the time service");
    cli.add_flag("--verbose", into.verbose, "print progress notes too, not only problems");
    cli.add_flag("--from-desktop", into.fromDesktop,
                 "started from the desktop's menu: problems at the start show in a message box");
    cli.set_version_flag("--version", "herodice " HERODICE_VERSION);
    cli.add_option("--record", record,
                   "write the window session to FILE as a driver script that replays it");
    CLI::App* service = cli.add_subcommand("timeservice", "run the game's own time service");
    // Held as an int so that the range check sees the number as typed; 65536 is refused here,
    // where 16 bits would have no room for it.
    int port = 0;
    service->add_option("--port", port, "port to listen on (0: any free one)")
        ->check(CLI::Range(0, 65535));

    CLI::App* serve = cli.add_subcommand(
        "serve", "serve the browser build and the time service on one address, for a browser");
    // Starts from the default in RunOptions, which therefore stays when --port is not given.
    int servePort = into.servePort;
    serve->add_option("--port", servePort, "port to listen on (default 8080; 0: any free one)")
        ->check(CLI::Range(0, 65535));
    std::string webDir;
    serve->add_option("--web", webDir,
                      "folder of the browser build (default: build/web of the source tree)");
    serve
        ->add_option("--bind", into.serveAddress,
                     "IPv4 address to listen on (default 127.0.0.1: this machine only)")
        ->check(CLI::ValidIPV4);

    CLI::App* bot = cli.add_subcommand("bot", "play the game headless by a strategy");
    bot->add_option("--presses", into.botPresses, "dice presses to play")
        ->check(CLI::Range(1LL, 1000000000LL));
    // These names must stay ones that BotStrategy::named knows, since runBot uses its answer
    // directly. The same list stands under sim.
    bot->add_option("--strategy", into.botStrategy, "cautious, greedy or random")
        ->check(CLI::IsMember({"cautious", "greedy", "random"}));
    bot->add_option("--seed", seed, "seed of the game's random source");
    // Bot, export and import write to the same variable as the main --store, so one rule below
    // settles the save for all of them.
    bot->add_option("--store", store, "the save to play on (default: a fresh one in memory)");
    bot->add_option("--autowin", into.botForcedBattleOutcome,
                    "developer setting: 1 loses every battle, 2 wins every one")
        ->check(CLI::Range(0, 2));
    bot->add_flag("--ledger", into.botLedger,
                  "keep a ledger of what the game paid and took in the save, for the crash test");
    bot->add_flag("--time-faults", into.botTimeFaults,
                  "put the embedded time service through its faults while playing");

    CLI::App* sim = cli.add_subcommand("sim", "play many bots to a year and chart the economy");
    sim->add_option("--years", into.simYears, "in-game year every bot plays to")
        ->check(CLI::Range(1, 100000));
    sim->add_option("--runs", into.simRuns, "how many bots, each with its own seed")
        ->check(CLI::Range(1, 10000));
    sim->add_option("--strategy", into.botStrategy, "cautious, greedy or random")
        ->check(CLI::IsMember({"cautious", "greedy", "random"}));
    sim->add_option("--seed", seed, "seed of the first bot; the others count up from it");
    sim->add_option("--jobs", into.simJobs, "bots playing at once")->check(CLI::Range(1, 64));
    std::string simOut;
    sim->add_option("--out", simOut, "folder for sim-STRATEGY.csv and sim-STRATEGY.png");

    CLI::App* exportSave = cli.add_subcommand(
        "export", "write a copy of the save to FILE, to play it on another device");
    std::string exportFile;
    exportSave->add_option("FILE", exportFile, "the file to write")->required();
    exportSave->add_option("--store", store, "the save to export (default: the player's)");
    CLI::App* importSave = cli.add_subcommand(
        "import", "make the save in FILE the player's, keeping the current one beside it");
    std::string importFile;
    importSave->add_option("FILE", importFile, "an exported save")->required();
    importSave->add_option("--store", store, "the save to replace (default: the player's)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // exit() prints the help, the version or the error, and returns 0 for the first two. Its
        // various error codes are folded into 2, the status this program gives for bad usage.
        return cli.exit(error) == 0 ? 0 : 2;
    }

    // The casts lose nothing, as both ports have passed the range check from 0 to 65535.
    into.timeServicePort = static_cast<std::uint16_t>(port);
    into.servePort = static_cast<std::uint16_t>(servePort);
    // A subcommand wins over --headless, which is looked at only when none was given. With
    // neither, the mode stays as the caller set it.
    if (service->parsed()) {
        into.mode = Mode::TimeService;
    } else if (serve->parsed()) {
        into.mode = Mode::Serve;
        into.webDir = webDir;
    } else if (bot->parsed()) {
        into.mode = Mode::Bot;
    } else if (exportSave->parsed()) {
        into.mode = Mode::Export;
        into.transferFile = exportFile;
    } else if (importSave->parsed()) {
        into.mode = Mode::Import;
        into.transferFile = importFile;
    } else if (sim->parsed()) {
        into.mode = Mode::Sim;
        // Without --out the folder already in the options stays.
        if (!simOut.empty()) {
            into.simOut = simOut;
        }
    } else if (headless) {
        into.mode = Mode::Headless;
        if (into.script.empty()) {
            std::cerr << "herodice: --headless needs --script FILE (or - for standard input)\n";
            return 2;
        }
    }

    // Read last, so that a caller told of a bad file knows what kind of run it was.
    const bool namedSettings = cli.count("--settings") > 0;
    // The default path is used only when --settings was absent, and load is told which of the two
    // cases it has.
    if (!namedSettings) {
        settingsFile = Settings::defaultFile().string();
    }
    into.settings = Settings::load(settingsFile, namedSettings);
    for (const std::string& warning : into.settings.warnings) {
        std::cerr << "herodice: settings file " << warning << '\n';
    }
    // These fallbacks fill only what the settings file left empty, so a path written there wins.
    if (into.settings.picturesDir.empty()) {
        into.settings.picturesDir = DataDir::find() / "pictures";
    }
    if (into.settings.iconsDir.empty()) {
        into.settings.iconsDir = DataDir::findIcons();
    }
    if (into.settings.cjkFont.empty()) {
        into.settings.cjkFont = ownTextFont();
    }
    if (!timeHost.empty()) {
        // An empty answer means that the host is acceptable; otherwise it says what is wrong, and
        // the run ends before the settings are changed.
        if (const std::string problem = Settings::timeHostProblem(timeHost); !problem.empty()) {
            std::cerr << "herodice: --time-host " << problem << '\n';
            return 2;
        }
        into.settings.timeHost = timeHost;
    }
    // The command line's save comes before the one in the settings. With neither, no store is set
    // here, and a headless run then plays on one in memory.
    if (!store.empty()) {
        into.store = store;
    } else if (into.settings.storePath) {
        into.store = into.settings.storePath;
    }
    // Asks whether the option was given and not whether the seed is nonzero, because --seed 0 is a
    // valid choice. Left unset, the seed falls to each kind of run: 0 in runHeadless, 1 in runBot.
    if (cli.count("--seed") > 0 || bot->count("--seed") > 0 || sim->count("--seed") > 0) {
        into.seed = seed;
    }
    if (!screenshot.empty()) {
        into.screenshot = screenshot;
    }
    if (!size.empty()) {
        // Parsed here and not by a CLI check, so a bad size gets its own message with the allowed
        // range.
        into.size = parseSize(size);
        if (!into.size) {
            std::cerr << "herodice: --size wants WIDTHxHEIGHT, two whole numbers from "
                      << kLeastSide << " to " << kMostSide << " (e.g. 390x844), not " << size
                      << '\n';
            return 2;
        }
        // The window takes the same size as the layout, overriding the settings file: 390x844 sets
        // a width of 390 and a height of 844.
        into.settings.windowWidth = into.size->width;
        into.settings.windowHeight = into.size->height;
    }
    if (!record.empty()) {
        into.record = record;
    }
    // No status means that the options are complete and the caller can start the chosen mode.
    return std::nullopt;
}
