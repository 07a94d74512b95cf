#include "app/ScriptSource.h"

#include <iostream>

ScriptSource::ScriptSource(const std::string& path) {
    if (path == "-") {
        fromStdin_ = true;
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
