#include "backends/sdl/SdlFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backends/sdl/SdlCachedFile.h"
#include "engine/base/Log.h"

namespace {

// Advances are measured once at this size and scaled: metrics in design units stay the
// same whatever size the window draws at, and 100 px keeps rounding under 1 % of an em.
constexpr int kReferencePixels = 100;

}  // namespace

SdlFonts::SdlFonts(const Files& files) {
    for (const LocatedFont& located : locateFonts(files)) {
        addFace({located.file, located.index, located.fixedPixels}, located.family);
    }
    if (faces_.empty()) {
        Log::write("no usable font at all; text is measured by estimate and not drawn");
    }
}

void SdlFonts::addFace(const Face& face, const std::string& family) {
    const bool fixed = face.fixedPixels > 0;
    SdlCachedFile* reader = nullptr;
    SDL_RWops* stream = SdlCachedFile::open(face.file, &reader);
    // SDL_ttf takes the "size" of a bitmap font as the number of its strike; it closes the
    // stream with the font, or at once when the file is no font.
    FontHandle opened(stream == nullptr ? nullptr
                                        : TTF_OpenFontIndexRW(
                                              stream, 1, fixed ? 0 : kReferencePixels, face.index));
    if (!opened) {
        Log::write("cannot open " + family + " font " + face.file + ": " + TTF_GetError());
        return;
    }
    reader->keepBlocks();
    if (!fixed) {
        // Light hinting keeps advances proportional to the size, so text drawn at the
        // window's scale covers the width measured in design units; kerning is left off
        // for the same reason, as the layout adds advances one by one.
        TTF_SetFontHinting(opened.get(), TTF_HINTING_LIGHT_SUBPIXEL);
        TTF_SetFontKerning(opened.get(), 0);
    }
    faces_.push_back(face);
    fonts_.push_back({std::move(opened), kReferencePixels, false});
}

TTF_Font* SdlFonts::font(int face, int pixelSize, bool bold) const {
    if (face < 0 || face >= static_cast<int>(faces_.size())) {
        return nullptr;
    }
    OpenFont& open = fonts_[face];
    // A bitmap font has one size and cannot be emboldened.
    if (faces_[face].fixedPixels > 0) {
        return open.font.get();
    }
    pixelSize = std::max(pixelSize, 1);
    if (open.pixelSize != pixelSize && TTF_SetFontSize(open.font.get(), pixelSize) == 0) {
        open.pixelSize = pixelSize;
    }
    if (open.bold != bold) {
        TTF_SetFontStyle(open.font.get(), bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        open.bold = bold;
    }
    return open.font.get();
}

float SdlFonts::glyphScale(int face, int pixelSize) const {
    if (face < 0 || face >= static_cast<int>(faces_.size()) || faces_[face].fixedPixels <= 0) {
        return 1;
    }
    return static_cast<float>(pixelSize) / faces_[face].fixedPixels;
}

float SdlFonts::referencePixels(int face) const {
    const float fixed = faces_[face].fixedPixels;
    return fixed > 0 ? fixed : static_cast<float>(kReferencePixels);
}

int SdlFonts::face(char32_t codePoint) const {
    if (const auto found = faceOf_.find(codePoint); found != faceOf_.end()) {
        return found->second;
    }
    int chosen = -1;
    for (int f = 0; f < static_cast<int>(faces_.size()); ++f) {
        if (provides(f, codePoint)) {
            chosen = f;
            break;
        }
    }
    // With no font at all that was said once already; else each missing glyph once.
    if (chosen < 0 && !faces_.empty() && codePoint >= 0x20) {
        ++missingGlyphs_;
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
        Log::write(std::string("no font has ") + name + "; it draws as an empty box");
    }
    chosen = std::max(chosen, 0);  // the first font draws its missing-glyph box
    faceOf_.emplace(codePoint, chosen);
    return chosen;
}

bool SdlFonts::provides(int face, char32_t codePoint) const {
    TTF_Font* probe =
        face < static_cast<int>(faces_.size()) ? font(face, kReferencePixels, false) : nullptr;
    return probe != nullptr && TTF_GlyphIsProvided32(probe, codePoint) != 0;
}

float SdlFonts::referenceAdvance(int face, char32_t codePoint) const {
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | codePoint;
    if (const auto found = advances_.find(key); found != advances_.end()) {
        return found->second;
    }
    int advance = 0;
    TTF_Font* measuring = font(face, kReferencePixels, false);
    if (measuring == nullptr || TTF_GlyphMetrics32(measuring, codePoint, nullptr, nullptr, nullptr,
                                                   nullptr, &advance) != 0) {
        advance = 0;
    }
    const float result = static_cast<float>(advance);
    advances_.emplace(key, result);
    return result;
}

// SDL_ttf's bold thickens the strokes but places the glyphs of a run as in the regular
// weight (one overhang is added at its end), so bold text advances like regular text.
float SdlFonts::advance(char32_t codePoint, float fontSize, bool) const {
    if (faces_.empty()) {
        constexpr float kAsciiWidth = 0.55f;
        return codePoint < 0x80 ? kAsciiWidth * fontSize : fontSize;
    }
    const int chosen = face(codePoint);
    return referenceAdvance(chosen, codePoint) * fontSize / referencePixels(chosen);
}
