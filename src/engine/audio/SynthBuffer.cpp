/*
 * Builds sounds by adding shaped waves into a float buffer. note and noise both walk their stretch
 * of samples through forEach and scale by envelope; overlapping sounds simply sum, and limiting
 * waits until finish. seed_ runs on from one noise call to the next, so their order affects the
 * samples.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kFullScale = 32767.0f;
// Every note and burst fades to exactly zero over its last 5 ms, so none ends in a click.
constexpr float kTailSeconds = 0.005f;

// Product of attack, decay and closing fade. In a 0.05 s note the fade starts at 0.045 s and has
// halved the level by 0.0475 s.
float envelope(float t, float seconds, float attack, float decay) {
    const float rise = std::min(1.0f, t / attack);
    const float tail = std::min(1.0f, (seconds - t) / kTailSeconds);
    return rise * std::exp(-t / decay) * std::max(0.0f, tail);
}

}  // namespace

SynthBuffer::SynthBuffer(float seconds, int sampleRate)
    : rate_(static_cast<float>(sampleRate)),
      samples_(static_cast<std::size_t>(seconds * rate_), 0.0f) {}

template <typename Body>
void SynthBuffer::forEach(float start, float seconds, Body body) {
    const auto first = static_cast<std::size_t>(start * rate_);
    const auto count = static_cast<std::size_t>(seconds * rate_);
    // Whatever runs past the buffer's end is dropped. start must not be negative, as it is cast to
    // an unsigned index.
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        body(static_cast<float>(i) / rate_, samples_[first + i]);
    }
}

void SynthBuffer::note(float start, float frequency, float seconds, float gain, float decay,
                       std::initializer_list<float> partials, float glide) {
    constexpr float kAttack = 0.004f;
    forEach(start, seconds, [&](float t, float& out) {
        const float pitch = frequency * std::pow(glide, t / seconds);
        float wave = 0;
        int harmonic = 1;
        for (float partial : partials) {
            wave += partial * std::sin(kTwoPi * pitch * static_cast<float>(harmonic) * t);
            // Counts zero partials too: {1, 0, 0.25} sounds the first and third harmonics.
            harmonic += 1;
        }
        out += gain * envelope(t, seconds, kAttack, decay) * wave;
    });
}

void SynthBuffer::noise(float start, float seconds, float gain, float decay, float smoothing) {
    constexpr float kAttack = 0.001f;
    float filtered = 0;
    forEach(start, seconds, [&](float t, float& out) {
        // A linear congruential generator: plenty for noise, and the same on every machine.
        seed_ = seed_ * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23, less 1, give a value from -1 up to just under 1.
        const float white = static_cast<float>(seed_ >> 8) / 8388608.0f - 1.0f;
        filtered += smoothing * (white - filtered);
        out += gain * envelope(t, seconds, kAttack, decay) * filtered;
    });
}

std::vector<std::int16_t> SynthBuffer::finish() const {
    std::vector<std::int16_t> pcm(samples_.size());
    std::transform(samples_.begin(), samples_.end(), pcm.begin(), [](float s) {
        // Clamping before scaling keeps the cast in range: a sum of 1.3 becomes 32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale));
    });
    return pcm;
}
