/*
 * Keeps the card counts in memory for quick reading and writes each change through to the store at
 * once. Adding and subtracting both go through setCard, which holds the lower limit, so the two
 * copies stay equal.
 */
#include "monsters/MonsterCards.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "hero/SaturatingSum.h"
#include "save/StoreKeys.h"

std::string MonsterCards::keyOf(int index) {
    return storekeys::monsterCards(index);
}

// A bad index is logged and otherwise ignored, so callers get no error back.
bool MonsterCards::known(int index) {
    if (index >= 0 && index < kCardCount) {
        return true;
    }
    Log::write("cards: no card with index " + std::to_string(index));
    return false;
}

std::int32_t MonsterCards::cardOf(int index) const {
    return known(index) ? cards_[static_cast<std::size_t>(index)] : 0;
}

void MonsterCards::addCard1(int index) {
    if (known(index)) {
        // A count already at the 32-bit maximum stays there instead of wrapping to a negative
        // number.
        setCard(index, saturatingSum(cardOf(index), 1));
    }
}

void MonsterCards::subCard5(int index) {
    if (known(index)) {
        // With 3 cards the result is -2, which setCard raises to 0.
        setCard(index, cardOf(index) - 5);
    }
}

void MonsterCards::setCard(int index, std::int32_t value) {
    if (!known(index)) {
        return;
    }
    // A count below 0 would show as 恶狼卡-1/5 and never reach a summon.
    value = std::max(value, 0);
    cards_[static_cast<std::size_t>(index)] = value;
    store_.setInt(keyOf(index), value);
}

void MonsterCards::load() {
    for (int index = 0; index < kCardCount; ++index) {
        cards_[static_cast<std::size_t>(index)] =
            StoredRange::read(store_, keyOf(index), 0, 0, INT32_MAX);
    }
}
