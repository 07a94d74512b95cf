#include "awakening/Awakenings.h"

#include "awakening/AwakeningCard.h"

std::array<AwakeningCard*, 4> Awakenings::boosts() const {
    return {&cards_.energy, &cards_.fame, &cards_.exp, &cards_.money};
}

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
}

void Awakenings::update() {
    for (AwakeningCard* boost : boosts()) {
        boost->completeIfDue();
    }
}

void Awakenings::loadLevels() {
    for (AwakeningCard* boost : boosts()) {
        boost->loadLevel();
    }
}
