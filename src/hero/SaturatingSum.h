#pragma once

#include <cstdint>

// Every stored counter is a 32-bit number. A gain added to one stops at its largest value
// (and a loss at its smallest) instead of wrapping round: 2147483600 money and a haul of 140
// make 2147483647, never 0.
std::int32_t saturatingSum(std::int32_t value, std::int64_t change);
