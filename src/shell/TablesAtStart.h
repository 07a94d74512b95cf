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

    // True when the tables are installed. Otherwise the problem has gone to `errors` and,
    // when given, to `showError` (the window's message box), and the run ends with
    // kExitStatus.
    static bool load(const std::filesystem::path& dataDir, std::ostream& errors,
                     const ShowError& showError = {});

    static constexpr int kExitStatus = 2;
    // What the box says above the problem's line.
    static constexpr const char* kExplanation =
        "游戏数据文件有误，无法开始。\n请重新安装游戏，或改正这个文件：";
};
