#include "shell/DataReferences.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "board/BoardLayout.h"
#include "board/Square.h"
#include "platform/IconTable.h"
#include "tables/DataFileError.h"
#include "tables/GameTables.h"

namespace {

std::set<std::string_view> squareKinds() {
    std::set<std::string_view> kinds;
    for (std::int32_t index = 1; index <= Square::kSquareCount; ++index) {
        kinds.insert(BoardLayout::typeOf(index));
    }
    return kinds;
}

// The event engine picks a square's row by a key that contains the square's kind.
void checkEveryKindHasAnEvent(const EventTable& events) {
    for (const std::string_view kind : squareKinds()) {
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
    for (const std::string_view kind : squareKinds()) {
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
    checkEveryKindHasAnEvent(tables.events);
    checkPictures(tables, iconsDir);
}
