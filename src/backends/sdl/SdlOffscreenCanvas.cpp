/*
 * Draws frames into a surface in memory and writes them out as PNG. The constructor makes the
 * surface, SDL's software renderer on it, the fonts and the engine's renderer in turn, and throws
 * when SDL refuses the surface or its renderer. Callers draw through renderer() and must end a
 * frame before savePng(), which works on a copy of the pixels.
 */
#include "backends/sdl/SdlOffscreenCanvas.h"

#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/base/Log.h"

SdlOffscreenCanvas::Library::Library() {
    if (TTF_Init() != 0) {
        // A constructor that throws gets no destructor call, so TTF_Quit does not run for a start
        // that failed.
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

SdlOffscreenCanvas::Library::~Library() {
    TTF_Quit();
}

SdlOffscreenCanvas::SdlOffscreenCanvas(int width, int height, const SdlFonts::Files& fonts) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    }
    sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdlRenderer_) {
        throw std::runtime_error(std::string("cannot draw into a picture: ") + SDL_GetError());
    }
    fonts_ = std::make_unique<SdlFonts>(fonts);
    // Nothing but this renderer draws on the surface, so it keeps the frame there.
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_.get(), *fonts_, "", IconTable{},
                                              SdlRenderer::FrameStore::Output);
}

// Defined here because the header only declares SdlRenderer, and unique_ptr needs the whole type
// to delete it.
SdlOffscreenCanvas::~SdlOffscreenCanvas() = default;

Renderer& SdlOffscreenCanvas::renderer() {
    return *renderer_;
}

bool SdlOffscreenCanvas::savePng(const std::filesystem::path& file) const {
    const SurfaceHandle frame = renderer_->readFrame();
    if (!frame) {
        Log::write("picture " + file.string() + ": nothing has been drawn yet");
        return false;
    }
    if (IMG_SavePNG(frame.get(), file.string().c_str()) != 0) {
        Log::write("picture " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}
