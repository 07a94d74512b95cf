#include "awakening/Awakenings.h"

#include "awakening/AwakeningCard.h"
#include "engine/widgets/Label.h"
#include "time/NetworkClock.h"

std::array<AwakeningCard*, 4> Awakenings::boosts() const {
    return {&cards_.energy, &cards_.fame, &cards_.exp, &cards_.money};
}

// The asking card is not in the count, as its start time is stored only after this check.
std::int32_t Awakenings::upgradingCount() const {
    std::int32_t running = 0;
    for (const AwakeningCard* boost : boosts()) {
        running += boost->upgrading() ? 1 : 0;
    }
    return running;
}

void Awakenings::onGameStart() {
    for (AwakeningCard* boost : boosts()) {
        boost->init();
    }
    for (AwakeningCard* boost : boosts()) {
        boost->completeIfDue();
    }
    wake();
}

// An upgrade ends on the network clock, which moves only with its answers: between them
// nothing can come due but what a start or a new level (its hours) brings, and those wake
// it too.
void Awakenings::update() {
    for (AwakeningCard* boost : boosts()) {
        boost->completeIfDue();
    }
    NetworkClock* clock = NetworkClock::current();
    if (clock == nullptr) {
        return;
    }
    wakeOn(clock->timeChanged);
    for (AwakeningCard* boost : boosts()) {
        wakeOn(boost->content().textChanged);
    }
    sleep();
}

void Awakenings::loadLevels() {
    for (AwakeningCard* boost : boosts()) {
        boost->loadLevel();
    }
}
