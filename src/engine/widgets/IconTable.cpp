#include "engine/widgets/IconTable.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/text/Regex.h"
#include "engine/text/Utf8Check.h"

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
        if (const std::string problem = utf8Problem(line); !problem.empty()) {
            Log::write("icons.txt line " + std::to_string(number) + ": " + problem);
            table.unreadable_.push_back({number, problem});
            continue;
        }
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string picture;
        std::string icon;
        std::string extra;
        if (!(words >> picture)) {
            continue;
        }
        if (!(words >> icon) || (words >> extra) || !isIconName(picture) || !isIconFileName(icon)) {
            const std::string problem = "expected 'group/picture icon-name', got '" + line + "'";
            Log::write("icons.txt line " + std::to_string(number) + ": " + problem);
            table.unreadable_.push_back({number, problem});
            continue;
        }
        table.icons_.insert_or_assign(std::move(picture), Entry{std::move(icon), number});
    }
    table.endLine_ = number + 1;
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
    return dir_ / (found->second.icon + ".svg");
}

std::optional<IconTable::Fault> IconTable::firstFault() const {
    std::optional<Fault> first;
    if (!unreadable_.empty()) {
        first = unreadable_.front();
    }
    for (const auto& [picture, entry] : icons_) {
        std::error_code error;
        if (std::filesystem::is_regular_file(fileOf(picture), error) ||
            (first && first->line < entry.line)) {
            continue;
        }
        first = Fault{entry.line, "the picture " + picture +
                                      " has no icon: " + fileOf(picture).filename().string() +
                                      " is not in " + dir_.string()};
    }
    return first;
}

int IconTable::lineOf(std::string_view picture) const {
    const auto found = icons_.find(picture);
    return found == icons_.end() ? 0 : found->second.line;
}
