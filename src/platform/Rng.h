#pragma once

#include <cstdint>
#include <random>

// The game's one random source. Seedable so tests and driver runs repeat exactly.
class Rng {
public:
    explicit Rng(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}

    void seed(std::uint64_t value) { engine_.seed(value); }

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        std::uniform_int_distribution<std::int64_t> pick(minInclusive,
                                                         std::int64_t{maxExclusive} - 1);
        return static_cast<std::int32_t>(pick(engine_));
    }

    // A real in [0, 1], both ends possible.
    float value() {
        // 2^24 + 1 outcomes spaced evenly over [0, 1]: every float step of the top
        // binade, with 1.0 itself reachable.
        constexpr std::uint32_t kSteps = 1u << 24;
        std::uniform_int_distribution<std::uint32_t> pick(0, kSteps);
        return static_cast<float>(pick(engine_)) / static_cast<float>(kSteps);
    }

    // A real in [min, max], both ends possible.
    float range(float min, float max) { return min + (max - min) * value(); }

private:
    std::mt19937_64 engine_;
};
