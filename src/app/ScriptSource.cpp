#include "app/ScriptSource.h"

#include <filesystem>
#include <iostream>

ScriptSource::ScriptSource(const std::string& path) {
    if (path == "-") {
        fromStdin_ = true;
        return;
    }
    // A directory opens as a stream that reads as empty: an empty script that runs fine.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::cerr << "herodice: the script " << path << " is a directory\n";
        ok_ = false;
        return;
    }
    file_.open(path);
    if (!file_) {
        std::cerr << "herodice: cannot read the script " << path << '\n';
        ok_ = false;
    }
}

std::istream& ScriptSource::stream() {
    if (fromStdin_) {
        return std::cin;
    }
    return file_;
}
