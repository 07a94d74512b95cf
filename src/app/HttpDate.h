#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// Dates as HTTP writes them (IMF-fixdate, "Sun, 06 Nov 1994 08:49:37 GMT"), always in UTC.
// Browsers send If-Modified-Since back as the Last-Modified they were given, so this one
// form is all that is read; anything else is no date.
namespace HttpDate {

std::string format(std::time_t seconds);
std::optional<std::time_t> parse(std::string_view text);

}  // namespace HttpDate
