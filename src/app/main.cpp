#include <exception>
#include <iostream>

#include "app/BotRun.h"
#include "app/HeadlessRun.h"
#include "app/RunOptions.h"
#include "app/TimeServiceRun.h"
#include "app/WindowRun.h"

int main(int argc, char** argv) {
    try {
        RunOptions options;
        if (auto status = RunOptions::parse(argc, argv, options)) {
            return *status;
        }
        switch (options.mode) {
            case RunOptions::Mode::TimeService:
                return runTimeService(options);
            case RunOptions::Mode::Headless:
                return runHeadless(options);
            case RunOptions::Mode::Bot:
                return runBot(options);
            case RunOptions::Mode::Window:
                return runWindow(options);
        }
    } catch (const std::exception& error) {
        std::cerr << "herodice: " << error.what() << '\n';
    }
    return 1;
}
