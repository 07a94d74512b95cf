/*
 * Picks random rows and pairs of names from the monster table, which is read anew in each call.
 * Both kinds of draw advance the same rng_, so their order affects what a seeded run yields.
 */
#include "monsters/MonsterPicker.h"

#include <cassert>

#include "engine/base/Rng.h"
#include "tables/GameTables.h"

std::int32_t MonsterPicker::randomIndex() {
    // range() leaves out its upper bound, so 40 rows give 0 to 39, the indices rowdataByIndex
    // accepts.
    const auto count = static_cast<std::int32_t>(GameTables::instance().monsters.rows.size());
    return rng_.range(0, count);
}

const MonsterRow& MonsterPicker::rowdataByIndex(std::int32_t index) const {
    const auto& rows = GameTables::instance().monsters.rows;
    assert(index >= 0 && static_cast<std::size_t>(index) < rows.size() &&
           "draw monster indices with randomIndex");
    return rows[static_cast<std::size_t>(index)];
}

std::string MonsterPicker::randomName() {
    const auto& rows = GameTables::instance().monsters.rows;
    const auto count = static_cast<std::int32_t>(rows.size());
    const std::string& first = rows[static_cast<std::size_t>(rng_.range(0, count))].personalName;
    // Some personal names repeat in the table, so the redraw compares texts, not rows.
    const std::string* second = &first;
    // Ends only on a different text, so the table needs at least two distinct personal names.
    while (*second == first) {
        second = &rows[static_cast<std::size_t>(rng_.range(0, count))].personalName;
    }
    return "(" + first + *second + ")";
}
