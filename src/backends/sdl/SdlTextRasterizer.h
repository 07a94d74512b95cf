#pragma once

#include "backends/sdl/SdlHandles.h"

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

    // The tallest surface made. A story text of any length then costs at most this many
    // rows (8192 x 1400 px is 46 MB), and stays within what graphics drivers take as one
    // texture, where a taller one would show nothing at all. About 200 lines of the story
    // at twice the design size: far more than any story the game writes.
    static constexpr int kMostRows = 8192;

    explicit SdlTextRasterizer(const SdlFonts& fonts) : fonts_(fonts) {}

    // scale is pixels per design unit. Lines starting below kMostRows are left out.
    Image rasterize(const TextLayout& layout, float fontSize, float scale) const;

private:
    const SdlFonts& fonts_;
};
