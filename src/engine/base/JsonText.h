#pragma once

#include <string>
#include <string_view>

// A UTF-8 text as a quoted JSON string, for the page's side of the browser build.
std::string jsonText(std::string_view text);
