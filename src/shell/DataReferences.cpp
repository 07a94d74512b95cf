/*
 * Checks that names used in one data file are found in the others, so that a gap raises a
 * DataFileError naming a file and a line. The event check needs only the loaded tables and runs
 * first; the picture check also reads the icon folder. The first gap found ends the whole check,
 * so several gaps come to light one at a time.
 */
#include "shell/DataReferences.h"

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "tables/DataFileError.h"
#include "tables/GameTables.h"
#include "tables/IconList.h"

namespace {

// Every kind the board can show: board.tsv's squares each have theirs in square_kinds.tsv.
std::set<std::string_view> squareKinds(const GameTables& tables) {
    // The set holds views of the tables' own text, so it must not outlive `tables`. Repeated kinds
    // collapse into one.
    std::set<std::string_view> kinds;
    for (const SquareKindRow& kind : tables.squareKinds.rows) {
        kinds.insert(kind.type);
    }
    return kinds;
}

// The event engine picks a square's row by a key that contains the square's kind.
void checkEveryKindHasAnEvent(const GameTables& tables) {
    const EventTable& events = tables.events;
    for (const std::string_view kind : squareKinds(tables)) {
        bool found = false;
        for (const EventRow& row : events.rows) {
            // A substring is enough, so one row whose keys name several kinds serves them all.
            found = found || row.keys.find(kind) != std::string::npos;
        }
        if (!found) {
            throw DataFileError(events.file, events.endLine,
                                "no row for the square kind " + std::string(kind) +
                                    ": the field keys of some row must name it");
        }
    }
}

// The line of the icon list that names picture; 0 when none does.
int lineOf(const DataTable<IconRow>& icons, std::string_view picture) {
    // rows and rowLines run in parallel, one line number for each row; the first match wins.
    for (std::size_t i = 0; i < icons.rows.size(); ++i) {
        if (icons.rows[i].picture == picture) {
            return icons.rowLines[i];
        }
    }
    return 0;
}

void checkPictures(const GameTables& tables, const std::filesystem::path& iconsDir) {
    // With an error code passed in, a failed file query returns false and does not throw. A folder
    // without an icon list therefore skips the picture checks and is no error.
    std::error_code error;
    if (iconsDir.empty() || !std::filesystem::is_regular_file(iconsDir / "icons.txt", error)) {
        return;
    }
    const DataTable<IconRow> icons = IconList::load(iconsDir);
    for (std::size_t i = 0; i < icons.rows.size(); ++i) {
        const IconRow& row = icons.rows[i];
        const std::filesystem::path file = iconsDir / (row.icon + ".svg");
        if (!std::filesystem::is_regular_file(file, error)) {
            throw DataFileError(icons.file, icons.rowLines[i],
                                "the picture " + row.picture + " has no icon: " +
                                    file.filename().string() + " is not in " + iconsDir.string());
        }
    }
    // A missing entry has no line of its own, so the end of the icon list is reported.
    for (const std::string_view kind : squareKinds(tables)) {
        const std::string picture = "square/" + std::string(kind);
        if (lineOf(icons, picture) == 0) {
            throw DataFileError(
                icons.file, icons.endLine,
                "no line for the picture " + picture + ", which every square of that kind shows");
        }
    }
    // Here the monster's own row is reported, since that is the line that asks for the picture.
    const GreatMonsterTable& monsters = tables.greatMonsters;
    for (std::size_t i = 0; i < monsters.rows.size(); ++i) {
        const std::string picture = "monster/" + monsters.rows[i].name;
        if (lineOf(icons, picture) == 0) {
            throw DataFileError(monsters.file, monsters.rowLines[i],
                                "the great monster " + monsters.rows[i].name + " has no picture: " +
                                    icons.file.string() + " has no line for " + picture);
        }
    }
}

}  // namespace

void DataReferences::check(const GameTables& tables, const std::filesystem::path& iconsDir) {
    checkEveryKindHasAnEvent(tables);
    checkPictures(tables, iconsDir);
}
