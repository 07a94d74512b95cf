#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

// Sound effects through SDL_mixer. The game ships no recordings, so each effect is a
// short tone made at start. Without an audio device it stays silent and says so once.
class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() const override { return enabled_; }
    void setVolume(float volume) override;
    float volume() const override { return volume_; }
    void play(std::string_view effect) override;

private:
    struct Tone {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    void addTone(const std::string& name, float frequency, float seconds);

    bool open_ = false;
    bool enabled_ = true;
    float volume_ = 1.0f;
    std::map<std::string, Tone, std::less<>> tones_;
};
