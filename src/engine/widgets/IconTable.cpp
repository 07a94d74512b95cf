/*
 * Maps picture names to SVG files in one directory; a picture without a row yields an empty path.
 */
#include "engine/widgets/IconTable.h"

#include <utility>

IconTable::IconTable(std::filesystem::path dir, const std::vector<Icon>& icons)
    : dir_(std::move(dir)) {
    for (const Icon& icon : icons) {
        icons_.insert_or_assign(icon.picture, icon.icon);
    }
}

bool IconTable::isIconName(std::string_view picture) {
    return picture.find('/') != std::string_view::npos;
}

std::filesystem::path IconTable::fileOf(std::string_view picture) const {
    // The map's transparent comparison takes the string_view directly, without building a string.
    const auto found = icons_.find(picture);
    if (found == icons_.end()) {
        return {};
    }
    return dir_ / (found->second + ".svg");
}
