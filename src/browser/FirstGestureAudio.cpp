/*
 * Forwards sound calls to a device that exists only once open() has run. Before that, effects are
 * dropped, while the enabled flag and volume are remembered and applied as the device is made.
 */
#include "browser/FirstGestureAudio.h"

#include <algorithm>

#include "backends/sdl/SdlAudio.h"

// Defined here because destroying the unique_ptr needs the full SdlAudio type, which the header
// only declares.
FirstGestureAudio::FirstGestureAudio() = default;
FirstGestureAudio::~FirstGestureAudio() = default;

void FirstGestureAudio::open() {
    if (device_ != nullptr) {
        return;
    }
    device_ = std::make_unique<SdlAudio>();
    device_->setEnabled(enabled_);
    device_->setVolume(volume_);
}

void FirstGestureAudio::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (device_ != nullptr) {
        device_->setEnabled(enabled);
    }
}

void FirstGestureAudio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ != nullptr) {
        device_->setVolume(volume_);
    }
}

void FirstGestureAudio::play(std::string_view effect) {
    if (device_ != nullptr) {
        device_->play(effect);
    }
}

void FirstGestureAudio::idle() {
    if (device_ != nullptr) {
        device_->idle();
    }
}
