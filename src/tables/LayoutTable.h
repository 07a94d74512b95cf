#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tables/DataTable.h"

// Where one piece of a screen stands: a rect of `width` x `height` whose `anchor` point
// (top-left, top, top-right, left, centre, right, bottom-left, bottom or bottom-right) lies
// `x`, `y` design units from the same point of its parent (the screen, or the object the
// screen code builds it in).
struct PlacementRow {
    std::string name;
    std::string anchor;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const PlacementRow&) const = default;
};

// One layout: the placements of every file in its folder (layout/<name>/*.tsv, read in
// the order of their names), each name placed once across them. A file holds one screen's
// or one panel's pieces, so each can be edited on its own. A row is named after the
// object it places, or ends in "_spot": a place the screen code moves a piece to.
struct LayoutTable {
    std::vector<PlacementRow> rows;
    // Where each row came from, so that a check can name its file and line.
    std::vector<std::filesystem::path> rowFiles;
    std::vector<int> rowLines;

    const PlacementRow* find(std::string_view name) const {
        for (const PlacementRow& row : rows) {
            if (row.name == name) {
                return &row;
            }
        }
        return nullptr;
    }

    bool operator==(const LayoutTable& other) const { return rows == other.rows; }
};
