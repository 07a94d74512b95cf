/*
 * Turns a finished text layout into one ARGB surface in two passes. The first draws each run with
 * its own font, converts it to a common pixel format, resizes it where its font needs that, and
 * notes its place in pixels. The second sizes a surface to the union of those pieces and blends
 * them into it in run order. A run that cannot be drawn is skipped, so one bad glyph run does not
 * lose the rest of the text.
 */
#include "backends/sdl/SdlTextRasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "backends/sdl/SdlFonts.h"
#include "engine/text/TextLayout.h"

namespace {

// The pixel loops below read alpha from the top byte and the colours from the three under it, so
// every surface they touch must be in this format.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

struct Piece {
    SurfaceHandle surface;
    int x;
    int y;
    std::uint8_t alpha;
};

// Steps by pitch, not width, because SDL may pad rows.
Uint32* row(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(surface->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// Takes ownership of drawn. The conversion finishes before reset frees the original; if it fails,
// the result is null and the caller skips the run.
SurfaceHandle inFormat(SDL_Surface* drawn) {
    SurfaceHandle owned(drawn);
    if (owned && owned->format->format != kFormat) {
        owned.reset(SDL_ConvertSurfaceFormat(drawn, kFormat, 0));
    }
    return owned;
}

// Area-averaged resize in premultiplied alpha: shrinking a 109 px emoji to 20 px by
// nearest pixel would drop most of its detail and leave jagged edges.
SurfaceHandle resample(SDL_Surface* source, int width, int height) {
    SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat));
    if (!target) {
        return target;
    }
    SDL_LockSurface(source);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * source->h / height;
        // At least one source row is read even when enlarging, which keeps count above zero.
        // Shrinking 109 to 20, output 0 covers source 0 to 4 and output 19 covers 103 to 108.
        const int y1 = std::max(y0 + 1, (y + 1) * source->h / height);
        Uint32* out = row(target.get(), y);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source->w / width;
            const int x1 = std::max(x0 + 1, (x + 1) * source->w / width);
            std::uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const Uint32* in = row(source, sy);
                for (int sx = x0; sx < x1; ++sx) {
                    const Uint32 pixel = in[sx];
                    const Uint32 alpha = pixel >> 24;
                    a += alpha;
                    r += ((pixel >> 16) & 0xFF) * alpha;
                    g += ((pixel >> 8) & 0xFF) * alpha;
                    b += (pixel & 0xFF) * alpha;
                }
            }
            const std::uint64_t count = static_cast<std::uint64_t>(y1 - y0) * (x1 - x0);
            if (a == 0) {
                out[x] = 0;
                continue;
            }
            // Alpha is averaged over all pixels, colour only over alpha, which undoes the
            // premultiplying. One opaque red and one clear pixel give alpha 127 and still red 255,
            // not a darkened 127.
            out[x] = static_cast<Uint32>((a / count) << 24 | (r / a) << 16 | (g / a) << 8 | b / a);
        }
    }
    SDL_UnlockSurface(source);
    return target;
}

// Source over target with straight alpha. SDL's blit onto a transparent surface would
// leave the colour premultiplied, and the antialiased edges would darken when drawn.
void composite(SDL_Surface* target, SDL_Surface* source, int left, int top, std::uint8_t alpha) {
    SDL_LockSurface(source);
    for (int y = 0; y < source->h; ++y) {
        const Uint32* in = row(source, y);
        Uint32* out = row(target, top + y) + left;
        for (int x = 0; x < source->w; ++x) {
            const Uint32 sa = (in[x] >> 24) * alpha / 255;
            if (sa == 0) {
                continue;
            }
            const Uint32 da = out[x] >> 24;
            // The share of the target that still shows through. With sa 128 over an opaque pixel,
            // keep is 127 and oa 255, so white over black gives 128. As sa is not zero here, the
            // division by oa is defined.
            const Uint32 keep = da * (255 - sa) / 255;
            const Uint32 oa = sa + keep;
            Uint32 result = oa << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                const Uint32 sc = (in[x] >> shift) & 0xFF;
                const Uint32 dc = (out[x] >> shift) & 0xFF;
                result |= ((sc * sa + dc * keep) / oa) << shift;
            }
            out[x] = result;
        }
    }
    SDL_UnlockSurface(source);
}

}  // namespace

SdlTextRasterizer::Image SdlTextRasterizer::rasterize(const TextLayout& layout, float fontSize,
                                                      float scale) const {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    TTF_Font* primary = fonts_.font(0, pixelSize, false);
    if (primary == nullptr) {
        return {};
    }
    // Every font sits on the primary font's baseline, centred in the line box.
    const float ascent = static_cast<float>(TTF_FontAscent(primary));
    // SDL_ttf reports the descent as a negative number, so subtracting it adds the part below the
    // baseline.
    const float glyphHeight = ascent - static_cast<float>(TTF_FontDescent(primary));
    const float baseline = (layout.lineHeight() * scale - glyphHeight) / 2 + ascent;

    std::vector<Piece> pieces;
    const float lineRows = layout.lineHeight() * scale;
    for (const TextLine& line : layout.lines()) {
        // Tests the line's bottom edge, so a line that would only partly fit is dropped whole, and
        // the loop ends there.
        if (line.y * scale + lineRows > kMostRows) {
            break;
        }
        for (const TextRun& run : line.runs) {
            TTF_Font* font = fonts_.font(run.face, pixelSize, run.bold);
            if (font == nullptr) {
                continue;
            }
            // Drawn opaque; the run's own alpha travels in the piece and is applied once, in
            // composite.
            const SDL_Color color{run.color.r, run.color.g, run.color.b, 255};
            SurfaceHandle drawn = inFormat(TTF_RenderUTF8_Blended(font, run.text.c_str(), color));
            if (!drawn) {
                continue;
            }
            const float glyphScale = fonts_.glyphScale(run.face, pixelSize);
            if (glyphScale != 1) {
                const int width = std::max(1, static_cast<int>(std::lround(drawn->w * glyphScale)));
                const int height =
                    std::max(1, static_cast<int>(std::lround(drawn->h * glyphScale)));
                drawn = resample(drawn.get(), width, height);
                if (!drawn) {
                    continue;
                }
            }
            // Puts this font's scaled ascent on the shared baseline. With a baseline at 22 and a
            // scaled ascent of 25 the top is -3, so pieces may begin above the layout box.
            const float top = line.y * scale + baseline - TTF_FontAscent(font) * glyphScale;
            pieces.push_back({std::move(drawn), static_cast<int>(std::lround(run.x * scale)),
                              static_cast<int>(std::lround(top)), run.color.a});
        }
    }
    if (pieces.empty()) {
        return {};
    }

    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const Piece& piece : pieces) {
        left = std::min(left, piece.x);
        top = std::min(top, piece.y);
        right = std::max(right, piece.x + piece.surface->w);
        bottom = std::max(bottom, piece.y + piece.surface->h);
    }
    Image image;
    image.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, kFormat));
    if (!image.surface) {
        return {};
    }
    // Keeps the offset the cropping removed, which may be negative, so the caller can put the
    // image back in its place.
    image.origin = {left, top};
    for (const Piece& piece : pieces) {
        composite(image.surface.get(), piece.surface.get(), piece.x - left, piece.y - top,
                  piece.alpha);
    }
    return image;
}
