/*
 * Turns SDL controller events into the game's keys, with the open controllers kept in a map by
 * joystick instance id. handle() is the way in: an added device goes to open(), and a removed one
 * loses its map entry, whose deleter closes the controller. Button presses pass through
 * padButton() and stick movements through the StickDirections of their own pad, and both end in
 * padKey().
 */
#include "backends/sdl/SdlGamepads.h"

#include <string>

#include "engine/base/Log.h"

SdlGamepads::SdlGamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) {
        Log::write(std::string("gamepads: none can be used: ") + SDL_GetError());
    }
}

SdlGamepads::~SdlGamepads() {
    // Members are destroyed after this body, so the controllers are closed here, while the
    // subsystem they belong to still runs.
    pads_.clear();
    // SDL counts the starts of a subsystem, so a failed start must not be matched by a quit.
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Buttons without a case, such as the shoulder buttons, give nothing, and handle() then reports no
// key.
std::optional<PadButton> SdlGamepads::padButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

void SdlGamepads::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::write(std::string("gamepads: cannot open one: ") + SDL_GetError());
        return;
    }
    // A device index shifts as pads come and go. The instance id stays with the pad while it is
    // connected, and the later events carry it, so it is the map's key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    Log::write(std::string("gamepads: connected ") + (name != nullptr ? name : "a controller"));
    pads_[id].controller.reset(controller);
}

std::optional<Key> SdlGamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        // In this event "which" is a device index, so it is translated before the lookup; in the
        // removed event it is the instance id already.
        case SDL_CONTROLLERDEVICEADDED:
            // Reported once more by SDL for a pad it already knows; the map keeps one.
            if (!pads_.contains(SDL_JoystickGetDeviceInstanceID(event.cdevice.which))) {
                open(event.cdevice.which);
            }
            return std::nullopt;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pads_.erase(event.cdevice.which) > 0) {
                Log::write("gamepads: one was disconnected");
            }
            return std::nullopt;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto button = padButton(event.cbutton.button)) {
                return padKey(*button);
            }
            return std::nullopt;
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = pads_.find(event.caxis.which);
            const bool horizontal = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            // The right stick and the triggers are axes too and are passed over here, as is a
            // movement of a pad that is not in the map.
            if (pad == pads_.end() ||
                (!horizontal && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)) {
                return std::nullopt;
            }
            // SDL's range of -32768 to 32767 becomes about -1 to 1: 16384 gives roughly 0.5, and
            // the lowest value falls a hair below -1.
            const float position = static_cast<float>(event.caxis.value) / 32767.0f;
            // The stick's state lives in the pad's entry, so two pads do not disturb each other. A
            // movement that yields no direction yields no key.
            const auto button = pad->second.stick.move(
                horizontal ? StickDirections::Axis::Horizontal : StickDirections::Axis::Vertical,
                position);
            return button ? std::optional<Key>(padKey(*button)) : std::nullopt;
        }
        default:
            return std::nullopt;
    }
}
