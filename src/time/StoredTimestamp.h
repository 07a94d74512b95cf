#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/clock/DateTime.h"
#include "engine/clock/DeviceClock.h"

// How a date-time is kept in the store: the decimal text of a signed 64-bit integer whose
// bits 0-61 are ticks and bits 62-63 the kind. A local time is kept as its UTC instant, so a
// change of zone between saving and reading keeps the instant.
class StoredTimestamp {
public:
    static std::string encode(const DateTime& time, const DeviceClock& clock);
    // nullopt for empty text, text that is not a decimal 64-bit integer, or ticks outside the
    // calendar.
    static std::optional<DateTime> decode(std::string_view text, const DeviceClock& clock);
    // What the game reads back: decode, and nullopt as well for a time before the first
    // release, which no build of the game can have written.
    static std::optional<DateTime> read(std::string_view text, const DeviceClock& clock);

    // The day of the first release (the project's first commit). A stored time before it is
    // damage, not a time: a zeroed field or the 64-bit minimum decodes as the year 1 and
    // would make every wait long over (energy full at once). A fixed date, unlike the
    // network clock's window that moves with each release, so old saves stay readable.
    static DateTime firstRelease() { return DateTime(2026, 12, 23); }
};
