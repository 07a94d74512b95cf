#pragma once

#include <filesystem>

struct GameTables;

// The names the game looks up in its data, checked once at start after the tables have
// read well one by one: every square kind of the board leads to an event row, every
// picture the icon table names has its icon file, and the square kinds and great monsters
// have their pictures. A name that finds nothing would otherwise start a game whose squares
// do nothing or whose pictures are blank, seen only in the log.
class DataReferences {
public:
    // Throws DataFileError naming the file and line of the first name that finds nothing.
    // An icons folder without icons.txt (a build without icons) has no pictures to check.
    static void check(const GameTables& tables, const std::filesystem::path& iconsDir);
};
