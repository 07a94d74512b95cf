#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/SdlHandles.h"
#include "engine/text/GlyphMetrics.h"

// The game's fonts and the choice among them by glyph: each code point is drawn by the
// first font that has it, the CJK font, then DejaVu Sans (the dice faces), then the
// colour emoji font. Metrics are in design units and do not depend on the window's
// scale. Each font file is opened once and set to the size and weight asked for: a face
// of the CJK collection costs about 2.65 MB, one per size would cost tens.
class SdlFonts : public GlyphMetrics {
public:
    using Files = FontFiles;

    // TTF_Init must have run. A font that cannot be found is logged and left out.
    explicit SdlFonts(const Files& files = {});

    float advance(char32_t codePoint, float fontSize, bool bold) const override;
    int face(char32_t codePoint) const override;

    // The font drawing `face` at pixelSize, or null when there is no font at all. A
    // bitmap face gives its one fixed size; scale its glyphs by glyphScale. The font is
    // the face's one open font: its size and weight are those of the latest call, so use
    // it before asking for another size of the same face.
    TTF_Font* font(int face, int pixelSize, bool bold) const;
    float glyphScale(int face, int pixelSize) const;
    std::size_t faceCount() const { return faces_.size(); }
    // Code points asked for that no font has (each logged the first time): they are drawn
    // as the first font's empty box.
    std::size_t missingGlyphs() const { return missingGlyphs_; }

private:
    struct Face {
        std::string file;
        int index = 0;
        float fixedPixels = 0;  // a bitmap font's only size; 0 when it scales
    };
    // A face's open font and what it is set to. SDL_ttf empties the font's glyph cache
    // (256 glyphs) when the size or weight changes, so only the current size keeps one; the
    // outlines it loads again come from the blocks of the file kept in memory
    // (SdlCachedFile), not from the file.
    struct OpenFont {
        FontHandle font;
        int pixelSize = 0;
        bool bold = false;
    };

    void addFace(const Face& face, const std::string& family);
    bool provides(int face, char32_t codePoint) const;
    float referenceAdvance(int face, char32_t codePoint) const;
    float referencePixels(int face) const;

    std::vector<Face> faces_;
    mutable std::vector<OpenFont> fonts_;  // by face
    mutable std::unordered_map<char32_t, int> faceOf_;
    mutable std::unordered_map<std::uint64_t, float> advances_;
    mutable std::size_t missingGlyphs_ = 0;
};
