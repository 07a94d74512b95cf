#pragma once

#include <filesystem>
#include <vector>

// A table of the game's content: its rows in the order of its data file, which callers
// address by position.
template <typename Row>
struct DataTable {
    std::vector<Row> rows;
    // Where the rows came from, so that a check across tables can name a row's line.
    std::filesystem::path file;
    std::vector<int> rowLines;  // the line of each row, counted from 1
    int endLine = 1;            // the line after the last, where a missing row would be

    // Two tables are the same content wherever and however their files were laid out.
    bool operator==(const DataTable& other) const { return rows == other.rows; }
};
