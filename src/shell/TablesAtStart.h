#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

// The first step of every game run: the content tables are read from the data folder and
// installed, or the start stops with a message that names the file and line, before
// anything is built on a half-read table.
class TablesAtStart {
public:
    using ShowError = std::function<void(const std::string& text)>;

    // The data folder's tables, beside the pictures.
    static std::filesystem::path dataDir();

    // The folder of the icon table and its icons; empty in a build without them.
    static std::filesystem::path iconsDir();

    // True when the tables are installed, and every name they and the icon table in
    // `iconsDir` look up exists. Otherwise the problem has gone to `errors` and, when given,
    // to `showError` (the window's message box), and the run ends with kExitStatus.
    static bool load(const std::filesystem::path& dataDir, const std::filesystem::path& iconsDir,
                     std::ostream& errors, const ShowError& showError = {});

    static constexpr int kExitStatus = 2;
    // What the box says above the problem's line. It stays here, not in the text table:
    // it is shown when the tables could not be read.
    static constexpr const char* kExplanation =
        "游戏数据文件有误，无法开始。\n请重新安装游戏，或改正这个文件：";
};
