#include "platform/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr std::array<std::string_view, 7> kNames = {"dice",    "step",    "press",  "reward",
                                                    "levelup", "refusal", "message"};
constexpr float kRate = SoundEffects::kSampleRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The loudest effect peaks near half of full scale, leaving room when several overlap.
constexpr float kFullScale = 32767.0f;

// A mix buffer that notes and noise bursts are added into, in seconds and 0..1 gains.
class Mix {
public:
    explicit Mix(float seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

    // A tone with a short linear attack and an exponential decay; `partials` are the
    // relative gains of the 1st, 2nd, 3rd... harmonics. `glide` bends the pitch by that
    // factor over the note, as a struck or plucked body does.
    void note(float start, float frequency, float seconds, float gain, float decay,
              std::initializer_list<float> partials, float glide = 1.0f) {
        const float attack = 0.004f;
        forEach(start, seconds, [&](float t, float& out) {
            const float pitch = frequency * std::pow(glide, t / seconds);
            float wave = 0;
            int harmonic = 1;
            for (float partial : partials) {
                wave += partial * std::sin(kTwoPi * pitch * static_cast<float>(harmonic) * t);
                harmonic += 1;
            }
            out += gain * envelope(t, seconds, attack, decay) * wave;
        });
    }

    // Noise through a one-pole low-pass, for the rattle and scuff in dice and steps.
    void noise(float start, float seconds, float gain, float decay, float smoothing) {
        float filtered = 0;
        forEach(start, seconds, [&](float t, float& out) {
            seed_ = seed_ * 1664525u + 1013904223u;
            const float white = static_cast<float>(seed_ >> 8) / 8388608.0f - 1.0f;
            filtered += smoothing * (white - filtered);
            out += gain * envelope(t, seconds, 0.001f, decay) * filtered;
        });
    }

    std::vector<std::int16_t> finish() const {
        std::vector<std::int16_t> pcm(samples_.size());
        std::transform(samples_.begin(), samples_.end(), pcm.begin(), [](float s) {
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale));
        });
        return pcm;
    }

private:
    // Rises over `attack`, falls exponentially with time constant `decay`, and reaches
    // exactly zero at the end over the last 5 ms, so no effect ends in a click.
    static float envelope(float t, float seconds, float attack, float decay) {
        const float rise = std::min(1.0f, t / attack);
        const float tail = std::min(1.0f, (seconds - t) / 0.005f);
        return rise * std::exp(-t / decay) * std::max(0.0f, tail);
    }

    template <typename Body>
    void forEach(float start, float seconds, Body body) {
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(seconds * kRate);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            body(static_cast<float>(i) / kRate, samples_[first + i]);
        }
    }

    std::vector<float> samples_;
    std::uint32_t seed_ = 20261224u;
};

// A handful of wooden knocks, closer together and softer as the die settles.
std::vector<std::int16_t> dice() {
    Mix mix(0.5f);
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
    Mix mix(0.09f);
    mix.note(0, 150, 0.09f, 0.32f, 0.025f, {1.0f, 0.2f}, 0.6f);
    mix.noise(0, 0.03f, 0.08f, 0.008f, 0.15f);
    return mix.finish();
}

// A short, bright tick.
std::vector<std::int16_t> press() {
    Mix mix(0.05f);
    mix.note(0, 1320, 0.05f, 0.22f, 0.012f, {1.0f, 0.3f});
    return mix.finish();
}

// Two bell notes a fourth apart, as a coin dropping into a purse.
std::vector<std::int16_t> reward() {
    Mix mix(0.42f);
    mix.note(0, 988, 0.1f, 0.28f, 0.05f, {1.0f, 0.0f, 0.15f});
    mix.note(0.07f, 1319, 0.35f, 0.3f, 0.11f, {1.0f, 0.0f, 0.15f});
    return mix.finish();
}

// A rising major arpeggio that rings out on the octave.
std::vector<std::int16_t> levelup() {
    Mix mix(0.75f);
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
    Mix mix(0.3f);
    mix.note(0, 329.63f, 0.13f, 0.3f, 0.07f, {1.0f, 0.35f, 0.2f});
    mix.note(0.12f, 261.63f, 0.18f, 0.3f, 0.08f, {1.0f, 0.35f, 0.2f});
    return mix.finish();
}

// A soft rising blip for a note that floats up.
std::vector<std::int16_t> message() {
    Mix mix(0.14f);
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
