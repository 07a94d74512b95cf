#pragma once

#include <string_view>

// Tells the keys the game reads and writes from any other row a save may hold (a newer
// build's, a tool's). A newer build's value under one of these would be lost by playing on
// it; under any other key it can stay in the file untouched.
class GameKeys {
public:
    static bool used(std::string_view key);
};
