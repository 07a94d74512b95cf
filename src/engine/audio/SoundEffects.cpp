#include "engine/audio/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/audio/SynthBuffer.h"

namespace {

constexpr std::array<std::string_view, 7> kNames = {"dice",    "step",    "press",  "reward",
                                                    "levelup", "refusal", "message"};

// A handful of wooden knocks, closer together and softer as the die settles.
std::vector<std::int16_t> dice() {
    SynthBuffer mix(0.5f, SoundEffects::kSampleRate);
    constexpr std::array<float, 6> kAt = {0.0f, 0.09f, 0.17f, 0.24f, 0.30f, 0.35f};
    constexpr std::array<float, 6> kPitch = {1750, 2100, 1600, 1950, 1700, 1850};
    for (std::size_t i = 0; i < kAt.size(); ++i) {
        const float gain = 0.42f * std::pow(0.8f, static_cast<float>(i));
        mix.noise(kAt[i], 0.03f, gain * 0.9f, 0.006f, 0.35f);
        mix.note(kAt[i], kPitch[i], 0.06f, gain * 0.5f, 0.012f, {1.0f, 0.0f, 0.25f}, 0.9f);
    }
    return mix.finish();
}

// A soft footfall: a low thump that drops in pitch, with a little scuff on top.
std::vector<std::int16_t> step() {
    SynthBuffer mix(0.09f, SoundEffects::kSampleRate);
    mix.note(0, 150, 0.09f, 0.32f, 0.025f, {1.0f, 0.2f}, 0.6f);
    mix.noise(0, 0.03f, 0.08f, 0.008f, 0.15f);
    return mix.finish();
}

// A short, bright tick.
std::vector<std::int16_t> press() {
    SynthBuffer mix(0.05f, SoundEffects::kSampleRate);
    mix.note(0, 1320, 0.05f, 0.22f, 0.012f, {1.0f, 0.3f});
    return mix.finish();
}

// Two bell notes a fourth apart, as a coin dropping into a purse.
std::vector<std::int16_t> reward() {
    SynthBuffer mix(0.42f, SoundEffects::kSampleRate);
    mix.note(0, 988, 0.1f, 0.28f, 0.05f, {1.0f, 0.0f, 0.15f});
    mix.note(0.07f, 1319, 0.35f, 0.3f, 0.11f, {1.0f, 0.0f, 0.15f});
    return mix.finish();
}

// A rising major arpeggio that rings out on the octave.
std::vector<std::int16_t> levelup() {
    SynthBuffer mix(0.75f, SoundEffects::kSampleRate);
    constexpr std::array<float, 4> kNotes = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const bool last = i + 1 == kNotes.size();
        mix.note(0.085f * static_cast<float>(i), kNotes[i], last ? 0.45f : 0.2f, 0.24f,
                 last ? 0.16f : 0.08f, {1.0f, 0.25f, 0.1f});
    }
    return mix.finish();
}

// Two low notes falling a third: a gentle "no", not an alarm.
std::vector<std::int16_t> refusal() {
    SynthBuffer mix(0.3f, SoundEffects::kSampleRate);
    mix.note(0, 329.63f, 0.13f, 0.3f, 0.07f, {1.0f, 0.35f, 0.2f});
    mix.note(0.12f, 261.63f, 0.18f, 0.3f, 0.08f, {1.0f, 0.35f, 0.2f});
    return mix.finish();
}

// A soft rising blip for a note that floats up.
std::vector<std::int16_t> message() {
    SynthBuffer mix(0.14f, SoundEffects::kSampleRate);
    mix.note(0, 660, 0.14f, 0.2f, 0.05f, {1.0f, 0.1f}, 1.33f);
    return mix.finish();
}

}  // namespace

std::span<const std::string_view> SoundEffects::names() {
    return kNames;
}

std::vector<std::int16_t> SoundEffects::render(std::string_view name) {
    using Maker = std::vector<std::int16_t> (*)();
    constexpr std::array<Maker, kNames.size()> kMakers = {dice,    step,    press,  reward,
                                                          levelup, refusal, message};
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end()) {
        return {};
    }
    return kMakers[static_cast<std::size_t>(found - kNames.begin())]();
}
