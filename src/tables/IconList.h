#pragma once

#include <filesystem>
#include <string>

#include "tables/DataTable.h"

// One line of the icon list (icons.txt, beside the icons the build extracted): a picture
// the game asks for by a name with a group ("square/平原") and the icon file drawing it.
struct IconRow {
    std::string picture;
    std::string icon;  // the icon's name in the set, and its file's name without ".svg"

    bool operator==(const IconRow&) const = default;
};

// The icon list, read by the data loader like every table: a header, then one row a line.
class IconList {
public:
    // Reads iconsDir/icons.txt; throws DataFileError naming the file and the line.
    static DataTable<IconRow> load(const std::filesystem::path& iconsDir);
};
