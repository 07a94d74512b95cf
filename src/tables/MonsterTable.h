#pragma once

#include <cstdint>
#include <string>

#include "tables/DataTable.h"

// One ordinary monster species. A won battle drops its card when a draw from 1 to 99 is
// below the threshold of the beaten class.
struct MonsterRow {
    std::int32_t id = 0;  // position + 1
    std::string species;
    std::string personalName;
    std::string occupation;
    std::int32_t smallDropThreshold = 0;  // after beating a "小怪"
    std::int32_t eliteDropThreshold = 0;  // after beating a "精英怪物"
    std::int32_t bossDropThreshold = 0;   // after beating a "BOSS"

    bool operator==(const MonsterRow&) const = default;
};

// A species' card index is its position, which saves hold: the order never changes.
using MonsterTable = DataTable<MonsterRow>;
