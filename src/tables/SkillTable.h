#pragma once

#include <cstdint>
#include <string>

#include "tables/DataTable.h"

// One skill and its bonuses as fractions (0.05 is 5 %).
struct SkillRow {
    std::int32_t id = 0;  // row number, 1 to 44
    std::string name;
    std::string note;  // empty in every row
    float attackBonus = 0.0f;
    float defenceBonus = 0.0f;
    std::int32_t extra1 = 0;  // carried with the table; nothing reads it
    float bonus = 0.0f;       // the one combat uses: attackBonus + defenceBonus
    std::int32_t extra2 = 0;  // carried with the table; nothing reads it

    bool operator==(const SkillRow&) const = default;
};

// Skills are drawn by position from the front, so the order sets which skills a hero of a
// given level can learn.
using SkillTable = DataTable<SkillRow>;
