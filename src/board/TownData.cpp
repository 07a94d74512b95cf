/*
 * Adds up the four towns and redistributes their supporters, filling them in the fixed order that
 * towns() returns.
 */
#include "board/TownData.h"

#include <algorithm>
#include <cassert>

#include "board/Square.h"

std::array<Square*, 4> TownData::towns() const {
    assert(town1 && town2 && town3 && town4 && "wire the four town squares");
    return {town1, town2, town3, town4};
}

std::int32_t TownData::totalSupportPeople() const {
    std::int32_t total = 0;
    for (const Square* town : towns()) {
        total += town->supportPeople();
    }
    return total;
}

std::int32_t TownData::totalPeople() const {
    std::int32_t total = 0;
    for (const Square* town : towns()) {
        total += town->people();
    }
    return total;
}

void TownData::setTtalSupportPeople(std::int32_t value) {
    // Must be read before the towns are emptied. The min means this call can lower the total but
    // never raise it.
    std::int32_t left = std::min(totalSupportPeople(), value);
    for (Square* town : towns()) {
        town->setSupportPeople(0);
    }
    for (Square* town : towns()) {
        if (left <= 0) {
            return;
        }
        // With caps of 2000 and 3000 to hand out, the first town gets 2000, the second 1000 and
        // the others stay empty.
        const std::int32_t given = std::min(left, town->people());
        town->setSupportPeople(given);
        left -= given;
    }
}
