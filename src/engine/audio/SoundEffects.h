#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The game's sound effects, synthesised rather than recorded: each is a few notes or
// noise bursts shaped by envelopes, so the same effect always comes out sample for sample.
class SoundEffects {
public:
    static constexpr int kSampleRate = 44100;

    // "dice", "step", "press", "reward", "levelup", "refusal", "message".
    static std::span<const std::string_view> names();
    // Mono 16-bit samples at kSampleRate; empty for a name that is not an effect.
    static std::vector<std::int16_t> render(std::string_view name);
};
