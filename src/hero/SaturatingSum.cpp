#include "hero/SaturatingSum.h"

#include <algorithm>
#include <limits>

#include "engine/base/BoundedProduct.h"

std::int32_t saturatingSum(std::int32_t value, std::int64_t change) {
    // The change brought within one span of 32 bits first, so the 64-bit sum cannot overflow.
    constexpr std::int64_t kSpan = std::int64_t{std::numeric_limits<std::uint32_t>::max()};
    return boundedTo32Bits(value + std::clamp(change, -kSpan, kSpan));
}
