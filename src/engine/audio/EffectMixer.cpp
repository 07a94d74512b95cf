#include "engine/audio/EffectMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool EffectMixer::start(std::span<const std::int16_t> samples) {
    if (samples.empty()) {
        return false;
    }
    const auto idle = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& voice) { return !voice.busy(); });
    if (idle == voices_.end()) {
        return false;
    }
    *idle = Voice{samples, 0};
    return true;
}

void EffectMixer::halt() {
    voices_.fill(Voice{});
}

void EffectMixer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

int EffectMixer::playing() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& voice) { return voice.busy(); }));
}

void EffectMixer::mix(std::span<std::int16_t> out) {
    // Summed wide, scaled once and only then held at the limits, so the order of the voices
    // never matters and a loud sum turned down comes out whole instead of clipped.
    for (std::size_t frame = 0; frame < out.size(); ++frame) {
        std::int32_t sum = 0;
        for (Voice& voice : voices_) {
            if (voice.busy()) {
                sum += voice.samples[voice.next++];
            }
        }
        const long scaled = std::lround(static_cast<float>(sum) * volume_);
        out[frame] = static_cast<std::int16_t>(
            std::clamp<long>(scaled, std::numeric_limits<std::int16_t>::min(),
                             std::numeric_limits<std::int16_t>::max()));
    }
}
