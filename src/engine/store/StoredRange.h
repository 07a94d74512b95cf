#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Store;

// Reads a number an owner loads from the save. A hand-edited or damaged save may hold any
// number, or a text where a number belongs; such a value is brought into low..high (a text
// becomes the fallback), written back, and logged once with its key, what the save held
// and what it became. An absent key gives the fallback quietly: a fresh save is no fault.
class StoredRange {
public:
    static std::int32_t read(Store& store, std::string_view key, std::int32_t fallback,
                             std::int32_t low, std::int32_t high);
    // The one line every correction of a stored value writes: its key, what the save held
    // ("2147483648, outside 0..100", from outside()) and what it became.
    static void logCorrection(std::string_view key, const std::string& held,
                              std::int32_t corrected);
    static std::string outside(std::int64_t held, std::int64_t low, std::int64_t high);
};
