#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/scene/Input.h"
#include "engine/scene/PadButton.h"
#include "engine/scene/StickDirections.h"

// The game controllers plugged in, through SDL's game controller API: each is opened when
// SDL reports it (those present at the start included) and closed when it is pulled out.
// Its buttons and left stick become the keys the game already reads (padKey).
class SdlGamepads {
public:
    // Starts SDL's game controller part; without it (no joystick support) the game
    // plays on with the keyboard and mouse alone.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Takes the controller events; the key a press stands for, if any.
    std::optional<Key> handle(const SDL_Event& event);
    int connected() const { return static_cast<int>(pads_.size()); }

    static std::optional<PadButton> padButton(Uint8 sdlButton);

private:
    struct Closer {
        void operator()(SDL_GameController* controller) const {
            SDL_GameControllerClose(controller);
        }
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, Closer> controller;
        StickDirections stick;
    };

    void open(int deviceIndex);

    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};
