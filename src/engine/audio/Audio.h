#pragma once

#include <string_view>

// Sound effects by name. The window build plays them; headless runs keep only the state.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    // 0 (silent) to 1 (full).
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    virtual void play(std::string_view effect) = 0;
    // The game is about to sleep: a backend may let its device rest until the next sound.
    virtual void idle() {}
};
