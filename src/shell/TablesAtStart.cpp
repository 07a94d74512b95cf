/*
 * Reads the content tables fully before installing them, so a DataFileError during the read means
 * nothing new is installed; the caller gets false after the message has gone to the stream and any
 * box.
 */
#include "shell/TablesAtStart.h"

#include "shell/DataDir.h"
#include "tables/DataFileError.h"
#include "tables/GameTables.h"

std::filesystem::path TablesAtStart::dataDir() {
    return DataDir::find() / "data";
}

bool TablesAtStart::load(const std::filesystem::path& dataDir, std::ostream& errors,
                         const ShowError& showError) {
    try {
        GameTables::install(GameTables::load(dataDir));
        return true;
    } catch (const DataFileError& error) {
        errors << "herodice: " << error.what() << '\n';
        if (showError) {
            showError(std::string(kExplanation) + "\n\n" + error.what());
        }
        return false;
    }
}
