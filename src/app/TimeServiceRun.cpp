/*
 * Runs a TimeService on the loopback address, fed by the system clock, and returns 0 once a signal
 * ends it.
 */
#include "app/TimeServiceRun.h"

#include <iostream>

#include "app/RunOptions.h"
#include "engine/clock/SystemDeviceClock.h"
#include "timeservice/TimeService.h"

int runTimeService(const RunOptions& options) {
    SystemDeviceClock clock;
    TimeService service([&clock] { return clock.wallClockMillis(); });
    service.runUntilSignal("127.0.0.1", options.timeServicePort, [](std::uint16_t port) {
        std::cout << "herodice time service listening on 127.0.0.1:" << port << std::endl;
    });
    return 0;
}
