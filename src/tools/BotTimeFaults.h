#pragma once

#include <functional>
#include <string>

#include "timeservice/TimeService.h"

class DeviceClock;

// Puts the embedded time service through its faults while a bot plays: down, hung,
// answering garbage and answering ten years ahead, each for a stretch of presses and each
// followed by a stretch of sane answers. On every return to sane answers it steps short
// frames at the pace of real time until the network clock reads the device's time again,
// and keeps the longest wait.
class BotTimeFaults {
public:
    static constexpr long long kPressesPerPhase = 40;
    // How close to a sane answer the network clock must come, and how soon.
    static constexpr double kSaneWithinSeconds = 2;
    static constexpr double kGiveUpSeconds = 30;

    using Frame = std::function<void(double seconds)>;

    BotTimeFaults(TimeService& service, const DeviceClock& clock, Frame frame)
        : service_(service), clock_(clock), frame_(std::move(frame)) {}

    // After each press: moves to the next phase when this one is over. A fault text when
    // the network clock did not come back; empty otherwise.
    std::string afterPress(long long presses);
    // The dice waits for energy, which only comes on a sane clock: the fault in play ends
    // now (a player would wait for the service to come back). Same result as afterPress.
    std::string endFault();

    int faultsPlayed() const { return faultsPlayed_; }
    // Seconds from the service answering sanely again to the clock reading right.
    double worstReturnSeconds() const { return worstReturnSeconds_; }

private:
    std::string nextPhase();
    bool clockReadsTheDevice() const;
    std::string waitForTheClock();

    TimeService& service_;
    const DeviceClock& clock_;
    Frame frame_;
    int phase_ = 0;
    TimeServiceMode mode_ = TimeServiceMode::Up;
    int faultsPlayed_ = 0;
    double worstReturnSeconds_ = 0;
};
