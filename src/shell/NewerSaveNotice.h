#pragma once

#include <string>
#include <string_view>

// What the player reads when a save from a newer version of the game is refused at the
// start: the desktop's message box and the browser's notice say the same. Worded here, not
// in the text table: the desktop's export and import refuse such a save without the tables.
class NewerSaveNotice {
public:
    static std::string text(std::string_view key);
};
