#pragma once

#include <string>

#include "tables/DataTable.h"

// One escape or rescue story after a lost battle below level 10.
struct EscapeStoryRow {
    std::string monsterClass;
    std::string areas;
    std::string text;
    std::string note;  // empty in every row

    bool operator==(const EscapeStoryRow&) const = default;
};

// Rows 0-3 for "精英怪物", rows 4-7 for "BOSS".
using EscapeStoryTable = DataTable<EscapeStoryRow>;
