#include <exception>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/BotRun.h"
#include "app/HeadlessRun.h"
#include "app/RunOptions.h"
#include "app/SaveTransferRun.h"
#include "app/ServeRun.h"
#include "app/SimRun.h"
#include "app/StartError.h"
#include "app/TimeServiceRun.h"
#include "app/WindowRun.h"
#include "backends/sdl/SdlMessageBox.h"
#include "engine/base/Log.h"
#include "engine/base/LogFile.h"
#include "engine/store/Store.h"
#include "shell/DataDir.h"
#include "shell/NewerSaveNotice.h"
#include "shell/TablesAtStart.h"

namespace {

// A player started from a menu never sees the terminal: keep the lines in a file.
void keepLogFile() {
    // A file that cannot be opened is noted through Log but does not stop the start.
    const std::filesystem::path logPath = Settings::defaultLogPath();
    auto file = LogFile::open(logPath);
    if (!file) {
        Log::write("log: cannot write " + logPath.string());
    }
    Log::setFile(std::move(file));
}

// Serves both a folder problem held during start-up and one thrown later, while a mode runs.
int reportNoHome(const StartError& startError, const std::string& problem) {
    startError.report("herodice: " + problem,
                      "找不到你的主目录（HOME 未设置），游戏不知道把存档和设置放在哪里。");
    return StartError::kExitStatus;
}

int run(const RunOptions& options, const StartError& startError) {
    const TableLoader loadTables = [&startError] {
        std::ostringstream problem;
        if (TablesAtStart::load(TablesAtStart::dataDir(), TablesAtStart::iconsDir(), problem)) {
            return true;
        }
        std::string line = problem.str();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        // Logged before the box, which waits for the player.
        startError.report(line, TablesAtStart::kExplanation);
        return false;
    };
    // The services and the save's transfers read none of the game's data.
    const bool readsGameData =
        options.mode != RunOptions::Mode::TimeService && options.mode != RunOptions::Mode::Serve &&
        options.mode != RunOptions::Mode::Export && options.mode != RunOptions::Mode::Import;
    if (readsGameData) {
        // Never the working directory's files instead: they may be any game's, or none.
        if (DataDir::find().empty()) {
            startError.report(
                "herodice: cannot find the game's data folder (share/herodice "
                "beside the binary's folder)",
                "找不到游戏的数据文件夹，无法开始。\n请重新安装游戏。");
            return TablesAtStart::kExitStatus;
        }
        // A window loads them itself, once its first frame is on screen.
        if (options.mode != RunOptions::Mode::Window && !loadTables()) {
            return TablesAtStart::kExitStatus;
        }
    }
    switch (options.mode) {
        case RunOptions::Mode::TimeService:
            return runTimeService(options);
        case RunOptions::Mode::Serve:
            return runServe(options);
        case RunOptions::Mode::Headless:
            return runHeadless(options);
        case RunOptions::Mode::Bot:
            return runBot(options);
        case RunOptions::Mode::Sim:
            return runSim(options);
        case RunOptions::Mode::Export:
            return runExport(options);
        case RunOptions::Mode::Import:
            return runImport(options);
        case RunOptions::Mode::Window:
            return runWindow(options, loadTables);
    }
    return 1;
}

}  // namespace

// The refusals of the start are worded here, not in the text table: they are shown before
// the tables are read, or in runs that never read them (export, import).
int main(int argc, char** argv) {
    RunOptions options;
    // Until the command line is read, a problem goes to standard error only.
    StartError startError{StartError::ShowBox()};
    try {
        std::optional<std::string> settingsProblem;
        std::optional<std::string> folderProblem;
        try {
            if (auto status = RunOptions::parse(argc, argv, options)) {
                return *status;
            }
        } catch (const SettingsError& error) {
            settingsProblem = error.what();
        } catch (const UserFolderError& error) {
            folderProblem = error.what();
        }
        Log::setVerbose(options.verbose);
        if (options.mode == RunOptions::Mode::Window) {
            if (StartError::startedFromDesktop(options.fromDesktop)) {
                startError = StartError(
                    [](const std::string& text) { SdlMessageBox::showError("勇者骰子", text); });
            }
            if (!folderProblem) {
                try {
                    keepLogFile();
                } catch (const UserFolderError& error) {
                    folderProblem = error.what();
                }
            }
        }
        if (folderProblem) {
            return reportNoHome(startError, *folderProblem);
        }
        if (settingsProblem) {
            startError.report("herodice: settings file " + *settingsProblem,
                              "设置文件有误，无法开始。\n请改正或删除这个文件：");
            return StartError::kExitStatus;
        }
        Log::debug("herodice " + std::string(RunOptions::version()) + ", pictures from " +
                   options.settings.picturesDir.string());
        return run(options, startError);
    } catch (const NewerSaveError& error) {
        startError.report("herodice: " + std::string(error.what()),
                          NewerSaveNotice::text(error.key()));
        return StartError::kExitStatus;
    } catch (const StoreError& error) {
        startError.report("herodice: " + std::string(error.what()),
                          "存档无法打开，无法开始。\n如果游戏已经开着，请先关闭那一个：");
        return StartError::kExitStatus;
    } catch (const UserFolderError& error) {
        return reportNoHome(startError, error.what());
    } catch (const std::exception& error) {
        std::cerr << "herodice: " << error.what() << '\n';
    }
    return 1;
}
