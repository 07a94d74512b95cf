#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Input.h"

// A gamepad's buttons as the game reads them, whatever the controller: SDL's game
// controller layout, the face buttons named by their place on an Xbox pad.
enum class PadButton { A, B, X, Y, Start, Back, Up, Down, Left, Right };

// The key each button presses: A as Enter (the focused button, else the dice), B as
// Escape, the d-pad as the arrows that move the focus, X and Y as Shift+Tab and Tab, Start
// as F10 (设置) and Back as A (自动).
Key padKey(PadButton button);
// "a", "start", "up": what the driver's `pad` takes.
const char* padScriptName(PadButton button);
std::optional<PadButton> padButtonNamed(std::string_view name);
