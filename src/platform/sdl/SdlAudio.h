#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

// Sound effects through SDL_mixer, synthesised once at start (SoundEffects). Without an
// audio device it stays silent and says so in one line. Closing lets a sound that is
// still playing finish, so the last press of a session is heard whole.
class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Switching off silences what is playing too.
    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }
    void setVolume(float volume) override;
    float volume() const override { return volume_; }
    void play(std::string_view effect) override;
    // Closes the device after a quiet spell: an open one mixes silence on a thread of its
    // own all the while, which costs a waiting game more than its whole frame does.
    void idle() override;
    bool open() const { return open_; }

private:
    struct Effect {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastStartMs = 0;
    };

    bool openDevice();
    void closeDevice();

    bool open_ = false;
    bool deviceOpen_ = false;
    std::uint64_t lastSoundMs_ = 0;
    bool enabled_ = true;
    float volume_ = 1.0f;
    std::map<std::string, Effect, std::less<>> effects_;
};
