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
            showError("游戏数据文件有误，无法开始。\n请重新安装游戏，或改正这个文件：\n\n" +
                      std::string(error.what()));
        }
        return false;
    }
}
