#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// A product of stored values (a haul of 1000 money a year, ten materials a troop) kept
// inside 32 bits: the factors come from a save that may hold any number, and a product
// past the range must stop at its edge, not wrap into a payment.
inline std::int32_t boundedProduct(std::int64_t a, std::int64_t b) {
    // Both factors fit 32 bits, so their product fits 64.
    constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(
        std::clamp(std::clamp(a, kLeast, kMost) * std::clamp(b, kLeast, kMost), kLeast, kMost));
}
