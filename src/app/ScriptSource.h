#pragma once

#include <fstream>
#include <iostream>
#include <string>

// Where a driver script is read from: a file, or standard input for "-".
class ScriptSource {
public:
    explicit ScriptSource(const std::string& path);

    // False, after telling the user, when the file cannot be read.
    bool ok() const { return ok_; }
    std::istream& stream();

private:
    std::ifstream file_;
    bool fromStdin_ = false;
    bool ok_ = true;
};
