#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // A line of the table that the game cannot use: not UTF-8, not a "group/picture
    // icon-name" pair, or naming an icon whose file is not in the folder.
    struct Fault {
        int line = 0;
        std::string problem;
    };
    // The first such line, in file order; nullopt when every line is good.
    std::optional<Fault> firstFault() const;
    // The line that names picture; 0 when none does.
    int lineOf(std::string_view picture) const;
    // The line after the last, where a missing picture would go.
    int endLine() const { return endLine_; }

private:
    struct Entry {
        std::string icon;
        int line = 0;
    };

    std::filesystem::path dir_;
    std::map<std::string, Entry, std::less<>> icons_;
    std::vector<Fault> unreadable_;
    int endLine_ = 1;
};
