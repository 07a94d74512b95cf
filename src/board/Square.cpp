/*
 * Gives each square its number, type and neighbours, and keeps a town's level and supporters in
 * the store. The object's name is the root of it: index() takes the number from it, and both store
 * keys are built from it. start() links the ring and, for a town, checks the saved values and
 * begins the growth task. Level and supporters are read from the store on every call, so no copy
 * here can go stale.
 */
#include "board/Square.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/store/StoredRange.h"
#include "engine/text/Regex.h"
#include "engine/widgets/Image.h"
#include "hero/LabelValue.h"
#include "save/StoreKeys.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"

std::string Square::objectName(std::int32_t index) {
    return "chess (" + std::to_string(index) + ")";
}

std::int32_t Square::topLevel() {
    return tunedInt("board.top_town_level");
}

std::int32_t Square::index() const {
    if (!index_) {
        index_ = LabelValue::readInt(object().name(), "[0-9]+", 0);
    }
    return *index_;
}

std::string Square::type() const {
    const Image* image = object().getComponent<Image>();
    if (image == nullptr) {
        return "";
    }
    // Matched again only when the picture has changed, since the type follows the picture now
    // showing.
    if (!type_ || typeReadFrom_ != image->picture()) {
        typeReadFrom_ = image->picture();
        type_ = Regex::group(typeReadFrom_, "[\\u4e00-\\u9fff]+", 0);
    }
    return *type_;
}

const std::string& Square::levelKey() const {
    if (levelKey_.empty()) {
        levelKey_ = storekeys::squareLevel(object().name());
    }
    return levelKey_;
}

const std::string& Square::supportPeopleKey() const {
    if (supportPeopleKey_.empty()) {
        supportPeopleKey_ = storekeys::squareSupporters(object().name());
    }
    return supportPeopleKey_;
}

std::int32_t Square::level() const {
    return store_.getInt(levelKey(), 1);
}

void Square::setLevel(std::int32_t value) {
    store_.setInt(levelKey(), value);
}

std::int32_t Square::people() const {
    // The cap on supporters: level 1 holds 2000, level 3 holds 4000.
    return 1000 * level() + 1000;
}

std::int32_t Square::supportPeople() const {
    return store_.getInt(supportPeopleKey(), 0);
}

void Square::setSupportPeople(std::int32_t value) {
    store_.setInt(supportPeopleKey(), withinPeople(value));
}

std::int32_t Square::withinPeople(std::int32_t value) const {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow:
    // level -3 would give -2000.
    return std::clamp(value, 0, std::max(people(), 0));
}

std::int32_t Square::nextLevelPeople() const {
    // Equals people() one level up: 3000 at level 1.
    return 1000 * level() + 2000;
}

void Square::start() {
    const std::int32_t n = index();
    // The ends need their own case because numbers run from 1 to 38 while a remainder can be 0: 1
    // goes back to 38, and 37 goes on to 38, not 0. From 38, 39 % 38 gives 1.
    previous = &square(n == 1 ? kSquareCount : (n - 1) % kSquareCount);
    next = &square(n == kSquareCount - 1 ? kSquareCount : (n + 1) % kSquareCount);
    if (type() == kTown) {
        // A damaged save must not give a town of level -3 or a population past 32 bits.
        if (store_.hasKey(levelKey())) {
            // The level comes first, because people() below derives the supporters' cap from it.
            StoredRange::read(store_, levelKey(), 1, 1, topLevel());
        }
        if (store_.hasKey(supportPeopleKey())) {
            StoredRange::read(store_, supportPeopleKey(), 0, 0, std::max(people(), 0));
        }
        // Growth alone is written quietly: with the next real change, or within a few
        // seconds, not in a transaction of its own every second.
        object().startTask(Countdown::callEvery(1, [this] {
            // At the cap the extra supporter is clamped away: 2001 becomes 2000 at level 1.
            store_.setIntQuietly(supportPeopleKey(), withinPeople(supportPeople() + 1));
        }));
    }
}

Square& Square::square(std::int32_t index) const {
    Object* found = object().world()->root().find(objectName(index));
    Square* currentSquare = found != nullptr ? found->getComponent<Square>() : nullptr;
    assert(currentSquare != nullptr && "the board needs all 38 squares, named \"chess (N)\"");
    return *currentSquare;
}
