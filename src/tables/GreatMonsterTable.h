#pragma once

#include <cstdint>
#include <string>

#include "tables/DataTable.h"

// One great monster that five cards each of three species summon. The extra fields are
// carried with the table; nothing reads them.
struct GreatMonsterRow {
    std::int32_t id = 0;   // position + 1
    std::string category;  // always "魔兽"
    std::string name;
    std::string cardIds;  // the three monster ids whose cards it needs, joined by ","
    std::int32_t extra1 = 0;
    std::int32_t health = 0;  // health points on the battlefield
    std::string extra2;
    std::int32_t extra3 = 0;

    bool operator==(const GreatMonsterRow&) const = default;
};

// Summon offers and the battlefield refer to a great monster by its id.
using GreatMonsterTable = DataTable<GreatMonsterRow>;
