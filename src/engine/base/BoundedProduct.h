#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// A 64-bit result brought to the nearest 32-bit value.
inline std::int32_t boundedTo32Bits(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A product of stored values (a haul of 1000 money a year, ten materials a troop) kept
// inside 32 bits: the factors come from a save that may hold any number, and a product
// past the range must stop at its edge, not wrap into a payment.
inline std::int32_t boundedProduct(std::int64_t a, std::int64_t b) {
    // Factors brought into 32 bits first, so their product fits 64.
    return boundedTo32Bits(std::int64_t{boundedTo32Bits(a)} * boundedTo32Bits(b));
}
