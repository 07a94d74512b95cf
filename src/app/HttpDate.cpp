/*
 * Converts between a time in seconds and the fixed-width date text of HTTP headers. Both
 * directions share the English name tables, whose positions match the tm_wday and tm_mon numbering
 * from 0. Reading checks the length and the separators first, then the fields, and answers nullopt
 * at the first thing that does not fit.
 */
#include "app/HttpDate.h"

#include <array>
#include <cstdio>

namespace HttpDate {

namespace {

constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Digits only, exactly `count` of them.
std::optional<int> number(std::string_view text, std::size_t at, std::size_t count) {
    // The caller must make sure that at + count lies within the text; parse does so by its length
    // check.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string format(std::time_t seconds) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // Names come from the tables and not from strftime, so the locale cannot change them. With a
    // four-digit year the text is 29 characters, which fits the buffer with its ending zero.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  kDays[static_cast<std::size_t>(utc.tm_wday)].data(), utc.tm_mday,
                  kMonths[static_cast<std::size_t>(utc.tm_mon)].data(), utc.tm_year + 1900,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::optional<std::time_t> parse(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters at fixed places.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT") {
        return std::nullopt;
    }
    // A name that is not found leaves month at 12, the table's size, which is refused below.
    std::size_t month = 0;
    while (month < kMonths.size() && kMonths[month] != text.substr(8, 3)) {
        ++month;
    }
    const std::optional<int> day = number(text, 5, 2);
    const std::optional<int> year = number(text, 12, 4);
    const std::optional<int> hour = number(text, 17, 2);
    const std::optional<int> minute = number(text, 20, 2);
    const std::optional<int> second = number(text, 23, 2);
    // Second 60 is let through for leap seconds; timegm carries it into the next minute, so
    // 23:59:60 becomes 00:00:00 of the following day.
    if (month == kMonths.size() || !day || !year || !hour || !minute || !second || *day < 1 ||
        *day > 31 || *hour > 23 || *minute > 59 || *second > 60) {
        return std::nullopt;
    }
    std::tm utc{};
    utc.tm_year = *year - 1900;
    utc.tm_mon = static_cast<int>(month);
    utc.tm_mday = *day;
    utc.tm_hour = *hour;
    utc.tm_min = *minute;
    utc.tm_sec = *second;
    // timegm reads the fields as UTC, where mktime would apply the machine's time zone.
    return timegm(&utc);
}

}  // namespace HttpDate
