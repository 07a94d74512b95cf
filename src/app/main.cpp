#include <exception>
#include <iostream>

#include "app/BotRun.h"
#include "app/HeadlessRun.h"
#include "app/RunOptions.h"
#include "app/SimRun.h"
#include "app/TablesAtStart.h"
#include "app/TimeServiceRun.h"
#include "app/WindowRun.h"
#include "platform/Log.h"
#include "platform/LogFile.h"
#include "platform/sdl/SdlMessageBox.h"

int main(int argc, char** argv) {
    try {
        RunOptions options;
        if (auto status = RunOptions::parse(argc, argv, options)) {
            return *status;
        }
        Log::setVerbose(options.verbose);
        if (options.mode == RunOptions::Mode::Window) {
            // A player started from a menu never sees the terminal: keep the lines in a file.
            const std::filesystem::path logPath = Settings::defaultLogPath();
            auto file = LogFile::open(logPath);
            if (!file) {
                Log::write("log: cannot write " + logPath.string());
            }
            Log::setFile(std::move(file));
        }
        Log::debug("herodice " + std::string(RunOptions::version()) + ", pictures from " +
                   options.settings.picturesDir.string());
        if (options.mode != RunOptions::Mode::TimeService) {
            TablesAtStart::ShowError showError;
            if (options.mode == RunOptions::Mode::Window) {
                showError = [](const std::string& text) {
                    SdlMessageBox::showError("herodice", text);
                };
            }
            if (!TablesAtStart::load(TablesAtStart::dataDir(), std::cerr, showError)) {
                return TablesAtStart::kExitStatus;
            }
        }
        switch (options.mode) {
            case RunOptions::Mode::TimeService:
                return runTimeService(options);
            case RunOptions::Mode::Headless:
                return runHeadless(options);
            case RunOptions::Mode::Bot:
                return runBot(options);
            case RunOptions::Mode::Sim:
                return runSim(options);
            case RunOptions::Mode::Window:
                return runWindow(options);
        }
    } catch (const std::exception& error) {
        std::cerr << "herodice: " << error.what() << '\n';
    }
    return 1;
}
