/*
 * Turns a folder's icon list into the table, answering a missing or malformed list with a log line
 * and an empty table.
 */
#include "shell/GameIcons.h"

#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "tables/DataFileError.h"
#include "tables/IconList.h"

IconTable GameIcons::load(const std::filesystem::path& iconsDir) {
    std::error_code error;
    // With the error code passed in, a lookup that fails counts as no file instead of throwing.
    if (iconsDir.empty() || !std::filesystem::is_regular_file(iconsDir / "icons.txt", error)) {
        Log::write("no icon table in " + iconsDir.string() + "; icons are drawn as plain squares");
        return {};
    }
    try {
        std::vector<IconTable::Icon> icons;
        for (IconRow& row : IconList::load(iconsDir).rows) {
            icons.push_back({std::move(row.picture), std::move(row.icon)});
        }
        return IconTable(iconsDir, icons);
    } catch (const DataFileError& problem) {
        Log::write(std::string(problem.what()) + "; icons are drawn as plain squares");
        return {};
    }
}
