#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "tables/BoardTable.h"
#include "tables/EscapeStoryTable.h"
#include "tables/EventTable.h"
#include "tables/GreatMonsterTable.h"
#include "tables/ItemTable.h"
#include "tables/LayoutTable.h"
#include "tables/MonsterTable.h"
#include "tables/NamedTable.h"
#include "tables/PartnerTable.h"
#include "tables/SkillTable.h"

// The game's content: every table, read once at start from the data folder's files and
// never changed afterwards.
struct GameTables {
    EventTable events;
    SkillTable skills;
    ItemTable items;
    PartnerTable partners;
    MonsterTable monsters;
    EscapeStoryTable escapeStories;
    GreatMonsterTable greatMonsters;
    BoardTable board;
    SquareKindTable squareKinds;
    // The player's texts the code shows by name (texts.tsv), and the numbers a designer
    // tunes, by name (balance.tsv).
    NamedTable texts;
    NamedTable balance;
    // Where each layout's pieces stand, by the layout's name (its folder under layout/);
    // "landscape" is always there.
    std::map<std::string, LayoutTable, std::less<>> layouts;

    // Reads every table from `dataDir`, all or nothing; throws DataFileError naming the
    // first file and line that does not fit.
    static GameTables load(const std::filesystem::path& dataDir);

    // The tables the game runs on. `install` comes first, once at start, before any screen
    // is built: rows are handed out by reference.
    static void install(GameTables tables);
    static const GameTables& instance();
    // How many installs there have been: what was read from the tables and kept holds for
    // as long as this stays the same.
    static std::uint64_t installCount();

    bool operator==(const GameTables&) const = default;
};
