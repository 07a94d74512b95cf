#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Which icon file draws each of the game's icon pictures. A picture whose name holds a '/'
// ("square/平原", "dice/6") asks for an icon; any other name is a plain picture. The game
// reads its icon list (icons.txt) with its other tables and hands the rows in here.
class IconTable {
public:
    struct Icon {
        std::string picture;
        std::string icon;  // the file dir/<icon>.svg draws it
    };

    IconTable() = default;
    // A picture named twice is drawn by its last line.
    IconTable(std::filesystem::path dir, const std::vector<Icon>& icons);

    static bool isIconName(std::string_view picture);
    // The icon file drawing picture, or empty when the table has none.
    std::filesystem::path fileOf(std::string_view picture) const;
    std::size_t size() const { return icons_.size(); }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::string, std::less<>> icons_;
};
