#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/Settings.h"

// What one start of the program was asked to do, from the command line over the settings.
struct RunOptions {
    enum class Mode { Window, Headless, TimeService, Serve, Bot, Sim, Export, Import };
    Mode mode = Mode::Window;
    Settings settings;
    std::optional<std::filesystem::path> store;
    std::optional<std::uint64_t> seed;
    std::string script;  // a file, or "-" for standard input
    std::optional<std::filesystem::path> screenshot;
    // --size: the screen the layout is chosen for, and the window's size.
    struct ScreenSize {
        int width = 0;
        int height = 0;
    };
    std::optional<ScreenSize> size;
    // Window runs: write the session as a driver script that replays it.
    std::optional<std::filesystem::path> record;
    int screenshotFrames = 1200;
    std::uint16_t timeServicePort = 0;
    // Serving the browser build: where, and which folder (empty: the build tree's own).
    std::uint16_t servePort = 8080;
    std::string serveAddress = "127.0.0.1";
    std::filesystem::path webDir;
    // The file a save is exported to or imported from.
    std::filesystem::path transferFile;
    bool verbose = false;
    // The desktop entry says so: the player sees no terminal.
    bool fromDesktop = false;
    // The bot: how many dice presses, by which strategy.
    long long botPresses = 1000;
    std::string botStrategy = "cautious";
    // The developer setting: 1 loses every battle, 2 wins it, 0 plays them out.
    int botForcedBattleOutcome = 0;
    bool botTimeFaults = false;
    bool botLedger = false;
    // The balance simulator: how many bots to which in-game year, how many at once, and
    // the folder for its table and chart.
    int simYears = 100;
    int simRuns = 20;
    int simJobs = 4;
    std::filesystem::path simOut = ".";

    // Parses the command line; on --help or a bad flag it prints and returns the exit
    // status to end with. A bad settings file throws SettingsError, a missing home folder
    // UserFolderError; the mode is set by then.
    static std::optional<int> parse(int argc, char** argv, RunOptions& into);
    // The project's version, as --version prints it.
    static std::string_view version();
};
