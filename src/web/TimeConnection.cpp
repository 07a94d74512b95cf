// The browser's time connection: the page's own origin answers the clock, through the
// browser's fetch, and the device's clock stands in while it does not.
#include "app/TimeConnection.h"

#include <chrono>

#include "app/Settings.h"
#include "platform/DeviceClock.h"
#include "platform/FallbackTimeGetter.h"
#include "platform/web/FetchHttpGetter.h"

TimeConnection connectTime(const Settings& settings, const DeviceClock& clock, bool) {
    FetchHttpGetter::Options fetch;
    fetch.timeout = std::chrono::milliseconds(settings.httpTimeoutMs);
    fetch.maxInFlight = static_cast<std::size_t>(settings.httpMaxInFlight);
    fetch.maxBodyBytes = static_cast<std::size_t>(settings.httpMaxBodyBytes);
    const DeviceClock* deviceClock = &clock;
    TimeConnection connection;
    connection.http = std::make_unique<FallbackTimeGetter>(
        std::make_unique<FetchHttpGetter>(fetch),
        [deviceClock] { return deviceClock->wallClockMillis(); },
        [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        });
    // Relative: the page's own origin, whatever its scheme and port.
    connection.url = std::string(TimeService::kPath) + "?a=1";
    return connection;
}
