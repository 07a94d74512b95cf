#pragma once

#include <filesystem>

#include "engine/widgets/IconTable.h"

// The icon table a window draws with, from the icon list in a folder of icons. The game's
// own list is checked at start (DataReferences); a folder the settings name instead may
// hold anything, so its problems are logged and its icons drawn as plain squares.
class GameIcons {
public:
    static IconTable load(const std::filesystem::path& iconsDir);
};
