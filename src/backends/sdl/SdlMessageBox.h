#pragma once

#include <string>

// A desktop message box for what a player must see before any window opens.
class SdlMessageBox {
public:
    // Blocks until the player closes it; does nothing where no box can be shown.
    static void showError(const std::string& title, const std::string& text);
};
