#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

// Audio for runs without a sound device: remembers the settings and the effects last asked
// for (a bounded number: a headless session may run for hours).
class SilentAudio : public Audio {
public:
    static constexpr std::size_t kKeptEffects = 1024;

    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const override { return enabled_; }
    void setVolume(float volume) override { volume_ = volume; }
    float volume() const override { return volume_; }
    void play(std::string_view effect) override {
        if (!enabled_) {
            return;
        }
        if (played_.size() == kKeptEffects) {
            // Half at a time, so that keeping the latest costs little per effect.
            played_.erase(played_.begin(), played_.begin() + kKeptEffects / 2);
        }
        played_.emplace_back(effect);
    }
    // Oldest first.
    const std::vector<std::string>& played() const { return played_; }

private:
    bool enabled_ = true;
    float volume_ = 1.0f;
    std::vector<std::string> played_;
};
