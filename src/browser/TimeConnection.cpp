// The browser's time connection: the page's own origin answers the clock, through the
// browser's fetch, and the device's clock stands in while it does not.
#include "shell/TimeConnection.h"

#include <chrono>

#include "backends/browser/FetchHttpGetter.h"
#include "browser/BrowserGame.h"
#include "engine/clock/DeviceClock.h"
#include "shell/Settings.h"
#include "timeservice/FallbackTimeGetter.h"
#include "timeservice/InProcessTimeService.h"

TimeConnection connectTime(const Settings& settings, const DeviceClock& clock, bool inProcess) {
    const DeviceClock* deviceClock = &clock;
    auto wallClockMillis = [deviceClock] { return deviceClock->wallClockMillis(); };
    TimeConnection connection;
    // Relative: the page's own origin, whatever its scheme and port.
    connection.url = std::string(TimeService::kPath) + "?a=1";
    if (inProcess) {
        // A script's replay: answered within its frame, as on the desktop.
        connection.http = std::make_unique<InProcessTimeService>(wallClockMillis);
        return connection;
    }
    FetchHttpGetter::Options fetch;
    fetch.timeout = std::chrono::milliseconds(settings.httpTimeoutMs);
    fetch.maxInFlight = static_cast<std::size_t>(settings.httpMaxInFlight);
    fetch.maxBodyBytes = static_cast<std::size_t>(settings.httpMaxBodyBytes);
    fetch.onReplyArrived = [] { BrowserGame::replyArrived(); };
    connection.http = std::make_unique<FallbackTimeGetter>(
        std::make_unique<FetchHttpGetter>(fetch), wallClockMillis, [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        });
    return connection;
}
