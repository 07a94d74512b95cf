#include "tools/BotTimeFaults.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/clock/DeviceClock.h"
#include "time/NetworkClock.h"

namespace {

// A fault, then sane answers, in turn.
constexpr std::array<TimeServiceMode, 8> kSchedule = {
    TimeServiceMode::Down,    TimeServiceMode::Up, TimeServiceMode::Hang,   TimeServiceMode::Up,
    TimeServiceMode::Garbage, TimeServiceMode::Up, TimeServiceMode::Future, TimeServiceMode::Up};
constexpr double kWaitFrame = 0.1;

}  // namespace

std::string BotTimeFaults::afterPress(long long presses) {
    return presses % kPressesPerPhase == 0 ? nextPhase() : std::string();
}

std::string BotTimeFaults::endFault() {
    return mode_ != TimeServiceMode::Up ? nextPhase() : std::string();
}

std::string BotTimeFaults::nextPhase() {
    mode_ = kSchedule[static_cast<std::size_t>(phase_) % kSchedule.size()];
    ++phase_;
    if (!service_.setMode(mode_)) {
        return "the time service could not reopen its port";
    }
    if (mode_ != TimeServiceMode::Up) {
        ++faultsPlayed_;
        return {};
    }
    return waitForTheClock();
}

bool BotTimeFaults::clockReadsTheDevice() const {
    const NetworkClock* clock = NetworkClock::current();
    return clock != nullptr && clock->ready() &&
           std::abs((clock->time - clock_.now()).totalSeconds()) <= kSaneWithinSeconds;
}

// Paced at real time, as a window's frames are: the clock asks once a second of either, and
// a request left over from the fault ends in real time, not in game time.
std::string BotTimeFaults::waitForTheClock() {
    const auto started = std::chrono::steady_clock::now();
    auto waited = [&started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    while (!clockReadsTheDevice()) {
        if (waited() >= kGiveUpSeconds) {
            return "the network clock did not read the time service's answer again within " +
                   std::to_string(static_cast<int>(kGiveUpSeconds)) + " s";
        }
        frame_(kWaitFrame);
        std::this_thread::sleep_for(std::chrono::duration<double>(kWaitFrame));
    }
    worstReturnSeconds_ = std::max(worstReturnSeconds_, waited());
    return {};
}
