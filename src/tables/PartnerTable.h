#pragma once

#include <cstdint>
#include <string>

#include "tables/DataTable.h"

// One partner. The extra figures are carried with the table; nothing reads them.
struct PartnerRow {
    std::int32_t id = 0;  // row number, 1 to 20
    std::string name;
    std::int32_t extra1 = 0;
    std::int32_t strength = 0;
    std::int32_t extra2 = 0;
    std::int32_t extra3 = 0;
    std::int32_t extra4 = 0;

    bool operator==(const PartnerRow&) const = default;
};

// From weakest to strongest; partner events draw by position.
using PartnerTable = DataTable<PartnerRow>;
