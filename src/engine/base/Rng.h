#pragma once

#include <cstdint>
#include <random>

// The game's one random source. Seedable so tests and driver runs repeat exactly, and the
// same seed plays the same game with any standard library: the engine (mt19937_64) is
// specified to the bit by the C++ standard, while the standard distributions are not, so
// every draw is turned into a number by our own routine below, never by a std::
// distribution.
//
// A bounded integer takes the high 32 bits of one 64-bit engine word and maps them with
// Lemire's nearly divisionless method: multiply by the span, keep the high half, and reject
// the few words whose low half falls under 2^32 mod span, so every value is equally likely.
// Each rejected word costs one more engine word; a span of n rejects with probability
// (2^32 mod n) / 2^32, under 2^-8 for every span the game uses.
class Rng {
public:
    explicit Rng(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}

    void seed(std::uint64_t value) { engine_.seed(value); }

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive);

    // A real in [0, 1], both ends possible: one of 2^24 + 1 values spaced evenly, every
    // float step of the top binade with 1.0 itself reachable.
    float value();

    // A real in [min, max], both ends possible.
    float range(float min, float max) { return min + (max - min) * value(); }

private:
    // An integer in [0, span), every value equally likely; span is at least 1.
    std::uint32_t below(std::uint32_t span);

    std::mt19937_64 engine_;
};
