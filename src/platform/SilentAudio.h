#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"

// Audio for runs without a sound device: remembers the settings and what was asked for.
class SilentAudio : public Audio {
public:
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const override { return enabled_; }
    void setVolume(float volume) override { volume_ = volume; }
    float volume() const override { return volume_; }
    void play(std::string_view effect) override {
        if (enabled_) {
            played_.emplace_back(effect);
        }
    }
    const std::vector<std::string>& played() const { return played_; }

private:
    bool enabled_ = true;
    float volume_ = 1.0f;
    std::vector<std::string> played_;
};
