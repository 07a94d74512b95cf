#include "shell/DataReferences.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/widgets/IconTable.h"
#include "tables/DataFileError.h"
#include "tables/GameTables.h"

namespace {

// Every kind the board can show: board.tsv's squares each have theirs in square_kinds.tsv.
std::set<std::string_view> squareKinds(const GameTables& tables) {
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
            found = found || row.keys.find(kind) != std::string::npos;
        }
        if (!found) {
            throw DataFileError(events.file, events.endLine,
                                "no row for the square kind " + std::string(kind) +
                                    ": the field keys of some row must name it");
        }
    }
}

void checkPictures(const GameTables& tables, const std::filesystem::path& iconsDir) {
    std::error_code error;
    const std::filesystem::path listFile = iconsDir / "icons.txt";
    if (iconsDir.empty() || !std::filesystem::is_regular_file(listFile, error)) {
        return;
    }
    std::ifstream in(listFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const IconTable icons = IconTable::parse(text.str(), iconsDir);
    if (const auto fault = icons.firstFault()) {
        throw DataFileError(listFile, fault->line, fault->problem);
    }
    for (const std::string_view kind : squareKinds(tables)) {
        const std::string picture = "square/" + std::string(kind);
        if (icons.lineOf(picture) == 0) {
            throw DataFileError(
                listFile, icons.endLine(),
                "no line for the picture " + picture + ", which every square of that kind shows");
        }
    }
    const GreatMonsterTable& monsters = tables.greatMonsters;
    for (std::size_t i = 0; i < monsters.rows.size(); ++i) {
        const std::string picture = "monster/" + monsters.rows[i].name;
        if (icons.lineOf(picture) == 0) {
            throw DataFileError(monsters.file, monsters.rowLines[i],
                                "the great monster " + monsters.rows[i].name + " has no picture: " +
                                    listFile.string() + " has no line for " + picture);
        }
    }
}

}  // namespace

void DataReferences::check(const GameTables& tables, const std::filesystem::path& iconsDir) {
    checkEveryKindHasAnEvent(tables);
    checkPictures(tables, iconsDir);
}
