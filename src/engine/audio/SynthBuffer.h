#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A mono mix buffer that synthesised notes and noise bursts are added into; times are in
// seconds, gains from 0 to 1 of full scale.
class SynthBuffer {
public:
    SynthBuffer(float seconds, int sampleRate);

    // A tone with a short linear attack and an exponential decay (time constant `decay`);
    // `partials` are the relative gains of the 1st, 2nd, 3rd... harmonics. `glide` bends
    // the pitch by that factor over the note, as a struck or plucked body does.
    void note(float start, float frequency, float seconds, float gain, float decay,
              std::initializer_list<float> partials, float glide = 1.0f);
    // Noise through a one-pole low-pass (`smoothing` 0..1, lower is duller), for rattles
    // and scuffs. The noise is seeded, so a buffer comes out the same every time.
    void noise(float start, float seconds, float gain, float decay, float smoothing);

    // 16-bit samples, clipped at full scale.
    std::vector<std::int16_t> finish() const;

private:
    template <typename Body>
    void forEach(float start, float seconds, Body body);

    float rate_;
    std::vector<float> samples_;
    std::uint32_t seed_ = 20261224u;
};
