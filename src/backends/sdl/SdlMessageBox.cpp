#include "backends/sdl/SdlMessageBox.h"

#include <SDL.h>

void SdlMessageBox::showError(const std::string& title, const std::string& text) {
    // Works before SDL_Init; fails quietly without a display, and the caller has already
    // written the same text to standard error.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}
