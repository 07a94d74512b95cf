#include "engine/base/Rng.h"

#include <cassert>

std::int32_t Rng::range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span of two int32 values fits 32 unsigned bits; so does the sum below, taken
    // modulo 2^32 and read back as two's complement.
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - minInclusive);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(minInclusive) + below(span));
}

float Rng::value() {
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(below(kSteps + 1)) / static_cast<float>(kSteps);
}

std::uint32_t Rng::below(std::uint32_t span) {
    assert(span > 0 && "a draw needs at least one value to pick from");
    std::uint64_t product = (engine_() >> 32) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // 2^32 mod span, in 32-bit arithmetic: (2^32 - span) mod span.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = (engine_() >> 32) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}
