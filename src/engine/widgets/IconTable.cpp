#include "engine/widgets/IconTable.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/text/Regex.h"

namespace {

// Icon names are file names: lower-case words joined by hyphens, nothing that leaves dir.
bool isIconFileName(const std::string& name) {
    return Regex::find(name, "^[a-z0-9]+(-[a-z0-9]+)*$");
}

}  // namespace

IconTable IconTable::load(const std::filesystem::path& dir) {
    std::ifstream file(dir / "icons.txt", std::ios::binary);
    if (!file) {
        Log::write("no icon table in " + dir.string() + "; icons are drawn as plain squares");
        return IconTable{};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), dir);
}

IconTable IconTable::parse(std::string_view text, std::filesystem::path dir) {
    IconTable table;
    table.dir_ = std::move(dir);
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string picture;
        std::string icon;
        std::string extra;
        if (!(words >> picture)) {
            continue;
        }
        if (!(words >> icon) || (words >> extra) || !isIconName(picture) || !isIconFileName(icon)) {
            Log::write("icons.txt line " + std::to_string(number) +
                       ": expected 'group/picture icon-name', got '" + line + "'");
            continue;
        }
        table.icons_.insert_or_assign(std::move(picture), std::move(icon));
    }
    return table;
}

bool IconTable::isIconName(std::string_view picture) {
    return picture.find('/') != std::string_view::npos;
}

std::filesystem::path IconTable::fileOf(std::string_view picture) const {
    const auto found = icons_.find(picture);
    if (found == icons_.end()) {
        return {};
    }
    return dir_ / (found->second + ".svg");
}
