#include "hero/EnergyTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"

// Written twice a game second while energy is short: digit by digit, not by a format.
std::string EnergyTimer::duration(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    const std::int64_t hours = seconds / 3600;
    const auto twoDigits = [](std::string& out, std::int64_t value) {
        out += static_cast<char>('0' + value / 10);
        out += static_cast<char>('0' + value % 10);
    };
    std::string out = std::to_string(hours > 0 ? hours : seconds / 60 % 60);
    out += ':';
    if (hours > 0) {
        twoDigits(out, seconds / 60 % 60);
        out += ':';
    }
    twoDigits(out, seconds % 60);
    return out;
}

std::string EnergyTimer::text(std::int32_t energy, std::int32_t cap, double secondsToNext) {
    if (energy >= cap) {
        return "";
    }
    // A point comes once more than the interval has passed: a wait is rounded up, and one
    // that has just run out still has a moment to go.
    const auto next = std::max<std::int64_t>(
        static_cast<std::int64_t>(std::ceil(std::max(secondsToNext, 0.0))), 1);
    std::string shown = gameText("hero.energy_next", {{"time", duration(next)}});
    const std::int64_t missing = static_cast<std::int64_t>(cap) - energy;
    if (missing > 1) {
        const auto perPoint = static_cast<std::int64_t>(HeroRecord::secondsPerEnergy());
        shown += " " + gameText("hero.energy_full",
                                {{"time", duration(next + (missing - 1) * perPoint)}});
    }
    return shown;
}

void EnergyTimer::update() {
    NetworkClock* clock = NetworkClock::current();
    refresh(clock);
    // With no clock yet there is nothing to listen to: look again next frame.
    if (clock != nullptr) {
        wakeOn(clock->timeChanged);
        wakeOn(record_.statusLabels().energy.textChanged);
        sleep();
    }
}

void EnergyTimer::refresh(const NetworkClock* clock) {
    const DateTime now = clock != nullptr ? clock->time : DateTime::epoch1970();
    const std::uint64_t energyVersion = record_.statusLabels().energy.version();
    if (now == shownFor_ && energyVersion == energyVersion_) {
        return;
    }
    shownFor_ = now;
    energyVersion_ = energyVersion;
    std::string shown;
    if (clock != nullptr && clock->ready()) {
        // The mark is set on the first frame the clock is; until then the wait is a whole one.
        double elapsed = 0;
        if (const auto mark = NetworkClock::readTime(HeroRecord::kEnergyClockKey)) {
            elapsed = clock->isAhead(*mark) ? 0 : (clock->time - *mark).totalSeconds();
        }
        shown =
            text(record_.energy(), record_.energyCap(), HeroRecord::secondsPerEnergy() - elapsed);
    }
    if (timerLabel_.text() != shown) {
        timerLabel_.setText(std::move(shown));
    }
}
