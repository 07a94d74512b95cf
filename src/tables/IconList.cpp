/*
 * Loads the icon list through the shared table loader, which runs problemOf on each row once its
 * fields are read and turns a non-empty answer into a DataFileError for that row's line.
 */
#include "tables/IconList.h"

#include <cstddef>
#include <limits>

#include "engine/text/Regex.h"
#include "tables/TableLayout.h"

namespace {

// Any number of rows will do, none included. mostRows has to be set: left at its default of 0, the
// loader would refuse the first row.
const TableLayout<IconRow> kIcons{
    .fileName = "icons.txt",
    .fields = {{"picture", &IconRow::picture}, {"icon", &IconRow::icon}},
    .fewestRows = 0,
    .mostRows = std::numeric_limits<std::size_t>::max(),
};

std::string problemOf(const IconRow& row, std::size_t) {
    if (row.picture.find('/') == std::string::npos) {
        return "the picture \"" + row.picture + "\" has no group: icons are named group/picture";
    }
    // Icon names are file names: lower-case words joined by hyphens, nothing that leaves
    // the folder.
    if (!Regex::find(row.icon, "^[a-z0-9]+(-[a-z0-9]+)*$")) {
        return "the icon \"" + row.icon + "\" is not an icon's name (lower-case words and hyphens)";
    }
    return {};
}

}  // namespace

DataTable<IconRow> IconList::load(const std::filesystem::path& iconsDir) {
    return kIcons.load(iconsDir, problemOf);
}
