#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/SoundEffects.h"

namespace {

// Small buffers keep the sound within 12 ms of the press that made it.
constexpr int kBufferFrames = 512;
constexpr int kChannels = 16;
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

}  // namespace

SdlAudio::SdlAudio() {
    muteAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(std::string("audio: no sound device, playing silently (") + SDL_GetError() +
                   ")");
        return;
    }
    if (!openDevice()) {
        Log::write(std::string("audio: no sound device, playing silently (") + Mix_GetError() +
                   ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    lastSoundMs_ = SDL_GetTicks64();
    for (std::string_view name : SoundEffects::names()) {
        Effect& effect = effects_[std::string(name)];
        effect.samples = SoundEffects::render(name);
        effect.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(effect.samples.data()),
                              static_cast<Uint32>(effect.samples.size() * sizeof(std::int16_t)));
    }
    setVolume(volume_);
}

SdlAudio::~SdlAudio() {
    if (effects_.empty()) {
        return;  // never had a device
    }
    if (deviceOpen_) {
        for (std::uint32_t waited = 0; Mix_Playing(-1) > 0 && waited < kLongestEffectMs;
             waited += 10) {
            SDL_Delay(10);
        }
        Mix_HaltChannel(-1);
    }
    for (auto& [name, effect] : effects_) {
        Mix_FreeChunk(effect.chunk);
    }
    closeDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    // No format changes allowed: SDL converts, so the synthesised samples play as made.
    if (Mix_OpenAudioDevice(SoundEffects::kSampleRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr,
                            0) != 0) {
        return false;
    }
    deviceOpen_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
    return true;
}

void SdlAudio::closeDevice() {
    if (deviceOpen_) {
        Mix_CloseAudio();
        deviceOpen_ = false;
    }
}

void SdlAudio::idle() {
    if (deviceOpen_ && Mix_Playing(-1) == 0 && SDL_GetTicks64() - lastSoundMs_ > kQuietMs) {
        closeDevice();
    }
}

void SdlAudio::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (deviceOpen_ && !enabled_) {
        Mix_HaltChannel(-1);
    }
}

void SdlAudio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) {
        Mix_Volume(-1, static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f));
    }
}

void SdlAudio::play(std::string_view name) {
    if (!open_ || !enabled_ || volume_ <= 0) {
        return;
    }
    const auto found = effects_.find(name);
    if (found == effects_.end() || found->second.chunk == nullptr) {
        return;
    }
    Effect& effect = found->second;
    const std::uint64_t now = SDL_GetTicks64();
    if (effect.lastStartMs != 0 && now - effect.lastStartMs < kSameSoundMs) {
        return;
    }
    if (!deviceOpen_ && !openDevice()) {
        Log::write(std::string("audio: the sound device went away, playing silently (") +
                   Mix_GetError() + ")");
        open_ = false;
        return;
    }
    effect.lastStartMs = now;
    lastSoundMs_ = now;
    Mix_PlayChannel(-1, effect.chunk, 0);
}
