#pragma once

#include <filesystem>
#include <memory>

#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlHandles.h"

class Renderer;
class SdlRenderer;

// The engine's renderer over a picture in memory instead of a window: SDL's software
// renderer on an offscreen surface, saved as PNG. For pictures made without a screen,
// such as the balance simulator's chart.
class SdlOffscreenCanvas {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    SdlOffscreenCanvas(int width, int height, const SdlFonts::Files& fonts = {});
    ~SdlOffscreenCanvas();

    // The design space (960 x 640) scaled to the picture.
    Renderer& renderer();
    // False, with a log line, when the file cannot be written.
    bool savePng(const std::filesystem::path& file) const;

private:
    // TTF_Init before the fonts, TTF_Quit after them.
    struct Library {
        Library();
        ~Library();
    };

    // Declared in the order of need, so they go in reverse: the renderer's textures
    // before their SDL renderer, the fonts before SDL_ttf.
    Library library_;
    SurfaceHandle surface_;
    RendererHandle sdlRenderer_;
    std::unique_ptr<SdlFonts> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
};
