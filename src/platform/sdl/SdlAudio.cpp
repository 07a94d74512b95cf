#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"

namespace {
constexpr int kRate = 22050;
}

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::write(std::string("audio: no sound device, playing silently (") + SDL_GetError() +
                   ")");
        return;
    }
    open_ = true;
    addTone("click", 880, 0.05f);
    addTone("dice", 520, 0.04f);
    addTone("step", 330, 0.06f);
    addTone("reward", 1320, 0.12f);
}

SdlAudio::~SdlAudio() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [name, tone] : tones_) {
        Mix_FreeChunk(tone.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::addTone(const std::string& name, float frequency, float seconds) {
    Tone& tone = tones_[name];
    const int count = static_cast<int>(seconds * kRate);
    tone.samples.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A plucked tone: a sine that fades out, so it never clicks at the end.
        const float t = static_cast<float>(i) / kRate;
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        const float wave = std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
        tone.samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(wave * fade * 9000.0f);
    }
    tone.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.samples.data()),
                                   static_cast<Uint32>(tone.samples.size() * sizeof(std::int16_t)));
}

void SdlAudio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_Volume(-1, static_cast<int>(volume_ * MIX_MAX_VOLUME));
    }
}

void SdlAudio::play(std::string_view effect) {
    if (!open_ || !enabled_) {
        return;
    }
    if (auto it = tones_.find(effect); it != tones_.end() && it->second.chunk != nullptr) {
        Mix_PlayChannel(-1, it->second.chunk, 0);
    }
}
