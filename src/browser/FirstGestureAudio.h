#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/Audio.h"

class SdlAudio;

// The game's sound in a browser, opened at the player's first touch, click or key. A page's
// audio cannot play before one anyway, and opening SDL's device (a Web Audio context and
// the effects synthesised) holds the page for 30 to 50 ms here, four times that on a
// phone: at the start it would keep the first paint of the game and a tap waiting. Until
// then a sound is silent, as it would be; the settings are kept and handed on.
class FirstGestureAudio : public Audio {
public:
    FirstGestureAudio();
    ~FirstGestureAudio() override;

    // The player touched, clicked or pressed a key: inside that event, so the browser lets
    // the new context play at once. Later calls do nothing.
    void open();
    bool opened() const { return device_ != nullptr; }

    void setEnabled(bool enabled) override;
    bool enabled() const override { return enabled_; }
    void setVolume(float volume) override;
    float volume() const override { return volume_; }
    void play(std::string_view effect) override;
    void idle() override;

private:
    std::unique_ptr<SdlAudio> device_;
    bool enabled_ = true;
    float volume_ = 1.0f;
};
