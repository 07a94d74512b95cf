/*
 * Picks one of three ways to ask for the time and builds the URL to match: a getter inside the
 * process, the configured host over HTTP, or the game's own service on loopback. An empty `host`
 * carries the choice from one step to the next.
 */
#include "shell/TimeConnection.h"

#include <chrono>

#include "engine/clock/DeviceClock.h"
#include "engine/net/HttpClient.h"
#include "shell/Settings.h"
#include "timeservice/InProcessTimeService.h"

TimeConnection connectTime(const Settings& settings, const DeviceClock& clock, bool inProcess) {
    TimeConnection connection;
    std::string host = settings.timeHost;
    // The lambda given to the time service keeps this pointer, so the clock must outlive the
    // returned connection.
    const DeviceClock* deviceClock = &clock;
    auto wallClockMillis = [deviceClock] { return deviceClock->wallClockMillis(); };
    if (host.empty() && inProcess) {
        connection.http = std::make_unique<InProcessTimeService>(wallClockMillis);
        // A host that is not empty keeps the loopback service below from starting.
        host = "in-process";
    } else {
        HttpClientOptions http;
        http.timeout = std::chrono::milliseconds(settings.httpTimeoutMs);
        http.maxInFlight = static_cast<std::size_t>(settings.httpMaxInFlight);
        http.maxBodyBytes = static_cast<std::size_t>(settings.httpMaxBodyBytes);
        connection.http = std::make_unique<HttpClient>(http);
    }
    if (host.empty()) {
        // No time service configured: answer ourselves, so the game keeps time offline.
        connection.embedded = std::make_unique<TimeService>(wallClockMillis);
        // Port 0 lets the system pick a free one, so the URL has to be built from the port that
        // start returns.
        const std::uint16_t port = connection.embedded->start("127.0.0.1", 0);
        host = "127.0.0.1:" + std::to_string(port);
    }
    connection.url = "http://" + host + std::string(TimeService::kPath) + "?a=1";
    return connection;
}
