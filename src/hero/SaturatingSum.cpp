#include "hero/SaturatingSum.h"

#include <algorithm>
#include <limits>

std::int32_t saturatingSum(std::int32_t value, std::int64_t change) {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    // Bring the change into the range first so the 64-bit sum itself cannot overflow.
    const std::int64_t bounded = std::clamp(change, kLowest - kHighest, kHighest - kLowest);
    return static_cast<std::int32_t>(std::clamp(value + bounded, kLowest, kHighest));
}
