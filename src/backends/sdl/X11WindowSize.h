#pragma once

#include <SDL.h>

#include <optional>

// The size the X server gives the window, which SDL does not always know: it takes the
// screen's size for a fullscreen window even when no window manager made it so. Empty
// when the window is not an X11 one, or the build has no Xlib.
std::optional<SDL_Point> x11WindowSize(SDL_Window* window);
