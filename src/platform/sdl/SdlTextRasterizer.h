#pragma once

#include "platform/sdl/SdlHandles.h"

class SdlFonts;
class TextLayout;

// Draws laid-out text once into a surface, at the window's pixel scale, to be kept as a
// texture. Each run is drawn with its own font; bitmap emoji are scaled to the text size.
class SdlTextRasterizer {
public:
    struct Image {
        SurfaceHandle surface;   // null when nothing is visible
        SDL_Point origin{0, 0};  // the surface's top-left in pixels from the layout box's
    };

    explicit SdlTextRasterizer(const SdlFonts& fonts) : fonts_(fonts) {}

    // scale is pixels per design unit.
    Image rasterize(const TextLayout& layout, float fontSize, float scale) const;

private:
    const SdlFonts& fonts_;
};
