/*
 * Runs the start's load as one step: read the tables, check the names they refer to, and install
 * them last. A DataFileError from reading or checking therefore leaves the installed tables as
 * they were and comes out as a message and false; other exceptions pass through to the caller.
 */
#include "shell/TablesAtStart.h"

#include <utility>

#include "shell/DataDir.h"
#include "shell/DataReferences.h"
#include "tables/DataFileError.h"
#include "tables/GameTables.h"

std::filesystem::path TablesAtStart::dataDir() {
    return DataDir::find() / "data";
}

std::filesystem::path TablesAtStart::iconsDir() {
    return DataDir::findIcons();
}

bool TablesAtStart::load(const std::filesystem::path& dataDir,
                         const std::filesystem::path& iconsDir, std::ostream& errors,
                         const ShowError& showError) {
    try {
        GameTables tables = GameTables::load(dataDir);
        DataReferences::check(tables, iconsDir);
        GameTables::install(std::move(tables));
        return true;
    } catch (const DataFileError& error) {
        errors << "herodice: " << error.what() << '\n';
        // With the default argument this is an empty std::function, and calling one throws.
        if (showError) {
            showError(std::string(kExplanation) + "\n\n" + error.what());
        }
        return false;
    }
}
