/*
 * Reads a window's width and height straight from the X server through the native handles SDL
 * exposes, and gives an empty result on any other path.
 */
#include "backends/sdl/X11WindowSize.h"

#include <SDL_syswm.h>

#if defined(HERODICE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

std::optional<SDL_Point> x11WindowSize(SDL_Window* window) {
#if defined(HERODICE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before filling info, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return std::nullopt;
    }
    return SDL_Point{attributes.width, attributes.height};
#else
    (void)window;
    return std::nullopt;
#endif
}
