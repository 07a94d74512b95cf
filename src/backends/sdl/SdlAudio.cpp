#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <span>
#include <string>

#include "engine/audio/SoundEffects.h"
#include "engine/base/Log.h"

namespace {

// Small buffers keep the sound within 12 ms of the press that made it.
constexpr int kBufferFrames = 512;
// Two buffers' time: the one the device plays and the one it has queued.
constexpr std::uint32_t kTwoBuffersMs = 2 * 1000 * kBufferFrames / SoundEffects::kSampleRate + 1;
// The same effect started again within this is one sound (three rewards of one event).
constexpr std::uint64_t kSameSoundMs = 40;
// The longest effect: a sound still playing when the game closes is heard to its end.
constexpr std::uint32_t kLongestEffectMs = 800;
// Quiet this long, the device rests; opening it again takes a few milliseconds.
constexpr std::uint64_t kQuietMs = 3000;

#ifndef __EMSCRIPTEN__
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints a dozen lines of its own configuration errors before
// SDL can say "no device". SDL loads ALSA itself; loading it first lets us mute that,
// and it stays loaded, as SDL's copy is the same one.
void muteAlsaMessages() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&ignoreAlsaMessage);
    }
}
#else
// The browser plays through Web Audio and loads no library at run time.
void muteAlsaMessages() {}
#endif

// Runs on the device's thread (in the browser, in Web Audio's callback), with the device
// locked: SDL_LockAudioDevice waits for it to finish.
void fillBuffer(void* mixer, Uint8* stream, int bytes) {
    static_cast<EffectMixer*>(mixer)->mix(
        std::span(reinterpret_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t)));
}

// Holds the device's lock for one change to the mixer.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudio::SdlAudio() {
    muteAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(std::string("audio: no sound device, playing silently (") + SDL_GetError() +
                   ")");
        return;
    }
    if (!openDevice()) {
        Log::write(std::string("audio: no sound device, playing silently (") + SDL_GetError() +
                   ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    lastSoundMs_ = SDL_GetTicks64();
    for (std::string_view name : SoundEffects::names()) {
        effects_[std::string(name)].samples = SoundEffects::render(name);
    }
}

SdlAudio::~SdlAudio() {
    if (effects_.empty()) {
        return;  // never had a device
    }
    if (playing() > 0) {
        for (std::uint32_t waited = 0; playing() > 0 && waited < kLongestEffectMs; waited += 10) {
            SDL_Delay(10);
        }
        // The last buffer mixed is still on its way to the speaker.
        SDL_Delay(kTwoBuffersMs);
    }
    closeDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = SoundEffects::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = fillBuffer;
    wanted.userdata = &mixer_;
    // No format changes allowed: SDL converts, so the synthesised samples play as made.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        return false;
    }
    // A device opens paused: the mixer is ready before it first asks for sound.
    mixer_.setVolume(volume_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::closeDevice() {
    if (device_ != 0) {
        // Closing waits for the device's thread, so nothing mixes after this.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        mixer_.halt();
    }
}

int SdlAudio::playing() const {
    if (device_ == 0) {
        return 0;
    }
    DeviceLock lock(device_);
    return mixer_.playing();
}

void SdlAudio::idle() {
    if (device_ != 0 && playing() == 0 && SDL_GetTicks64() - lastSoundMs_ > kQuietMs) {
        closeDevice();
    }
}

void SdlAudio::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (device_ != 0 && !enabled_) {
        DeviceLock lock(device_);
        mixer_.halt();
    }
}

void SdlAudio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ != 0) {
        DeviceLock lock(device_);
        mixer_.setVolume(volume_);
    }
}

void SdlAudio::play(std::string_view name) {
    if (!open_ || !enabled_ || volume_ <= 0) {
        return;
    }
    const auto found = effects_.find(name);
    if (found == effects_.end() || found->second.samples.empty()) {
        return;
    }
    Effect& effect = found->second;
    const std::uint64_t now = SDL_GetTicks64();
    if (effect.lastStartMs != 0 && now - effect.lastStartMs < kSameSoundMs) {
        return;
    }
    if (device_ == 0 && !openDevice()) {
        Log::write(std::string("audio: the sound device went away, playing silently (") +
                   SDL_GetError() + ")");
        open_ = false;
        return;
    }
    effect.lastStartMs = now;
    lastSoundMs_ = now;
    DeviceLock lock(device_);
    mixer_.start(effect.samples);
}
