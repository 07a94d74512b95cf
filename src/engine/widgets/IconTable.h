#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// Which icon file draws each of the game's icon pictures, read from the icons.txt that the
// build puts beside the extracted icons: one "picture icon-name" pair a line, '#' comments.
// A picture whose name holds a '/' ("square/平原", "dice/6") asks for an icon; any other name
// is a plain picture.
class IconTable {
public:
    IconTable() = default;
    // Reads dir/icons.txt; a missing file or a malformed line is logged once and left out.
    static IconTable load(const std::filesystem::path& dir);
    // The table in text, its icon files in dir.
    static IconTable parse(std::string_view text, std::filesystem::path dir);

    static bool isIconName(std::string_view picture);
    // The icon file drawing picture, or empty when the table has none.
    std::filesystem::path fileOf(std::string_view picture) const;
    std::size_t size() const { return icons_.size(); }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::string, std::less<>> icons_;
};
