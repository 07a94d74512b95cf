/*
 * Lets unique_ptr own SDL and SDL_ttf objects through one stateless deleter, whose overloads pick
 * the release call by pointer type at compile time. Handles must still go in the right order:
 * textures before their renderer, fonts before TTF_Quit.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

// Owning handles for SDL objects: each releases its object the way SDL wants.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;
