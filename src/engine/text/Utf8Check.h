#pragma once

#include <string>
#include <string_view>

// What keeps `text` from being read as the game's text: a NUL byte, or bytes that are not
// UTF-8 (a file saved in another encoding, such as GB18030). Empty when there is nothing;
// otherwise one short English phrase naming the first such byte and its column (counted
// from 1, in bytes), for a message that already names the file and line.
std::string utf8Problem(std::string_view text);
