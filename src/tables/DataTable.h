#pragma once

#include <vector>

// A table of the game's content: its rows in the order of its data file, which callers
// address by position.
template <typename Row>
struct DataTable {
    std::vector<Row> rows;

    bool operator==(const DataTable&) const = default;
};
