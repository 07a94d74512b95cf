/*
 * Formats a wait as text: 1 day, 2 hours, 5 minutes, 9 seconds gives "26:5:9".
 */
#include "time/CountdownText.h"

std::string countdownText(TimeSpan remaining) {
    const std::int64_t hours = remaining.days() * 24 + remaining.hours();
    return std::to_string(hours) + ":" + std::to_string(remaining.minutes()) + ":" +
           std::to_string(remaining.seconds());
}
