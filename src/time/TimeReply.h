#pragma once

#include <optional>
#include <string_view>

#include "engine/clock/DateTime.h"

// The time service's reply: two characters (any, skipped unread), then milliseconds since
// 1970-01-01 00:00:00 as a plain decimal number, a fraction allowed ("1577836800000.5").
// Trailing spaces, tabs and line breaks are tolerated, as a service may end its line;
// anything else (a sign, an exponent, a second point) is refused. The result is
// 1970-01-01 00:00:00 plus that many milliseconds, kind Unspecified, with no zone
// conversion. nullopt when the body is shorter than three characters, the rest is not such a
// number, or the time lies past 9999-12-31.
std::optional<DateTime> parseTimeReply(std::string_view body);
