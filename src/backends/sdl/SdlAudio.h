#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/EffectMixer.h"

// Sound effects on SDL's own audio device, synthesised once at start (SoundEffects) and
// mixed by an EffectMixer on the device's thread. Without an audio device it stays silent
// and says so in one line. Closing lets a sound that is still playing finish, so the last
// press of a session is heard whole.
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
    // A device was found at start and has not gone away since.
    bool open() const { return open_; }
    // The device itself is open now (it rests while the game is quiet).
    bool deviceOpen() const { return device_ != 0; }
    // Sounds that are still being heard.
    int playing() const;

private:
    struct Effect {
        std::vector<std::int16_t> samples;
        std::uint64_t lastStartMs = 0;
    };

    bool openDevice();
    void closeDevice();

    bool open_ = false;
    // SDL's audio device id; 0 while closed.
    std::uint32_t device_ = 0;
    std::uint64_t lastSoundMs_ = 0;
    bool enabled_ = true;
    float volume_ = 1.0f;
    // Read by the device's thread: changed only under the device's lock.
    EffectMixer mixer_;
    std::map<std::string, Effect, std::less<>> effects_;
};
