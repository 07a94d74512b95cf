#pragma once

#include <map>
#include <string>

// A data file of named entries: the words and numbers the code asks for by name.
struct NamedRow {
    std::string name;
    std::string value;

    bool operator==(const NamedRow&) const = default;
};

using NamedTable = std::map<std::string, std::string, std::less<>>;
