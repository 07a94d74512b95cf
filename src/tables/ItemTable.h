#pragma once

#include <cstdint>
#include <string>

#include "tables/DataTable.h"

// One item: weapon, armour, artifact or mount. The extra figures are carried with the
// table; nothing reads them.
struct ItemRow {
    std::int32_t id = 0;    // row number, 1 to 43
    std::string name;       // the key items are looked up by
    std::int32_t kind = 0;  // 1 weapon, 2 armour, 3 artifact, 4 mount
    std::int32_t extra1 = 0;
    std::int32_t extra2 = 0;
    std::int32_t value = 0;  // attack, defence, artifact bonus in percent, or mount value
    std::int32_t extra3 = 0;
    std::int32_t extra4 = 0;
    std::int32_t extra5 = 0;
    std::int32_t extra6 = 0;
    std::int32_t extra7 = 0;
    std::int32_t extra8 = 0;
    std::int32_t extra9 = 0;
    std::int32_t extra10 = 0;

    bool operator==(const ItemRow&) const = default;
};

// Positions 0-15 are the weapons, 16-31 the armours, 32-36 the artifacts and 37-42 the
// mounts, each run from weakest to strongest; callers select rows by these positions.
using ItemTable = DataTable<ItemRow>;
