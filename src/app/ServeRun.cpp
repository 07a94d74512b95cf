/*
 * Picks the folder to serve, checks that it holds an index.html, then gives one TimeService both a
 * clock reading and a callback that answers requests from WebFiles. Control stays in
 * runUntilSignal until a signal ends it, and the result is then 0. Each refusal prints its reason
 * and returns kRefused.
 */
#include "app/ServeRun.h"

#include <iostream>
#include <stdexcept>
#include <system_error>

#include "app/RunOptions.h"
#include "app/WebFiles.h"
#include "engine/clock/SystemDeviceClock.h"
#include "shell/DataDir.h"
#include "timeservice/TimeService.h"

namespace {

constexpr int kRefused = 2;

}  // namespace

int runServe(const RunOptions& options) {
    const bool named = !options.webDir.empty();
    const std::filesystem::path web = named ? options.webDir : DataDir::findWebBuild();
    std::error_code error;
    if (web.empty()) {
        std::cerr << "herodice serve: no browser build beside this binary (an installed game "
                     "has none; a build tree's is build/web, made by scripts/web): name its "
                     "folder with --web DIR\n";
        return kRefused;
    }
    // With the error code passed, a folder that is missing or cannot be read counts as having no
    // index.html instead of throwing.
    if (!std::filesystem::is_regular_file(web / "index.html", error)) {
        std::cerr << "herodice serve: " << web.string()
                  << (named ? "" : " (the build tree's browser build)")
                  << " has no index.html: build it with scripts/web, or name another folder "
                     "with --web DIR\n";
        return kRefused;
    }
    // The check above must come first: WebFiles resolves its root with canonical, which throws for
    // a missing folder. The service's callbacks hold files and clock by reference, so both are
    // declared before it and outlive it.
    const WebFiles files(web);
    SystemDeviceClock clock;
    TimeService service([&clock] { return clock.wallClockMillis(); },
                        [&files](const TimeServiceRequest& request) {
                            return std::optional<TimeServiceLoop::Reply>(files.answer(request));
                        });
    try {
        service.runUntilSignal(options.serveAddress, options.servePort, [&](std::uint16_t port) {
            std::cout << "serving http://" << options.serveAddress << ":" << port << "/"
                      << std::endl;
        });
    } catch (const std::runtime_error&) {
        std::cerr << "herodice serve: cannot listen on " << options.serveAddress << ":"
                  << options.servePort << " (in use by another program?)\n";
        return kRefused;
    }
    return 0;
}
