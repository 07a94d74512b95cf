/*
 * Picks random rows and two-part nicknames from sheet5, taking whole rows from one list and names
 * from a separate column list.
 */
#include "monsters/MonstyData.h"

#include <cassert>

#include "platform/Rng.h"
#include "tables/sheet5.h"

std::int32_t MonstyData::randomIndex() {
    const auto count = static_cast<std::int32_t>(Excel::sheet5::instanse().datas.size());
    return rng_.range(0, count);
}

const Excel::sheet5_RowData& MonstyData::rowdataByIndex(std::int32_t index) const {
    const auto& rows = Excel::sheet5::instanse().datas;
    assert(index >= 0 && static_cast<std::size_t>(index) < rows.size() &&
           "draw monster indices with randomIndex");
    return rows[static_cast<std::size_t>(index)];
}

std::string MonstyData::randomName() {
    const auto& names = Excel::sheet5::instanse().col_3s;
    // The bound comes from the name column itself, not from the row list, so the index fits the
    // list it reads.
    const auto count = static_cast<std::int32_t>(names.size());
    const std::string& first = names[static_cast<std::size_t>(rng_.range(0, count))];
    // Some personal names repeat in the table, so the redraw compares texts, not rows.
    const std::string* second = &first;
    // With a column holding a single distinct text this would loop forever; two different names
    // are required.
    while (*second == first) {
        second = &names[static_cast<std::size_t>(rng_.range(0, count))];
    }
    return "(" + first + *second + ")";
}
