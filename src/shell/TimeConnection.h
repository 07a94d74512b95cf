#pragma once

#include <memory>
#include <string>

#include "engine/net/HttpGetter.h"
#include "timeservice/TimeService.h"

class DeviceClock;
struct Settings;

// How the network clock reaches a time service: the getter it asks through, the address
// it asks, and the service of the game's own answering on loopback, when there is one.
struct TimeConnection {
    std::unique_ptr<HttpGetter> http;
    std::unique_ptr<TimeService> embedded;  // null with a time host set, or answered in-process
    std::string url;
};

// The desktop asks the configured time host, or else the game's own service: through
// loopback, or inside the process when `inProcess` is set. The browser build links its own
// version, which asks the page's origin.
TimeConnection connectTime(const Settings& settings, const DeviceClock& clock, bool inProcess);
