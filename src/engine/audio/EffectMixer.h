#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Mixes the sound effects that are playing into one mono 16-bit buffer: up to kVoices at
// once, summed, scaled by the volume and held at the 16-bit limits. A sound started while
// every voice is busy is refused rather than cutting one short: a voice stopped mid-sound
// clicks, and a burst of seventeen sounds at once is noise either way.
//
// Not thread-safe: the audio thread mixes while the game starts and stops sounds, so the
// owner holds the device's lock around every call.
class EffectMixer {
public:
    static constexpr int kVoices = 16;

    // The samples are borrowed, not copied: they must outlive the voice. False when every
    // voice is busy (or there is nothing to play).
    bool start(std::span<const std::int16_t> samples);
    // Stops every voice at once.
    void halt();
    // 0 (silent) to 1 (as made); outside that range it is clamped.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Voices still playing.
    int playing() const;

    // Fills the whole of `out` and moves every voice on by its length; a voice that ends
    // inside it is free from then on.
    void mix(std::span<std::int16_t> out);

private:
    struct Voice {
        std::span<const std::int16_t> samples;
        std::size_t next = 0;
        bool busy() const { return next < samples.size(); }
    };

    std::array<Voice, kVoices> voices_{};
    float volume_ = 1.0f;
};
