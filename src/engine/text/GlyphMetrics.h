#pragma once

// What the text layout needs to know of the fonts, in design units. The window backend
// answers from its real fonts, headless runs from an estimate.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t codePoint, float fontSize, bool bold) const = 0;
    // Which of the backend's fonts draws the code point; laid-out runs split where it
    // changes, so each run is drawn with one font.
    virtual int face(char32_t) const { return 0; }
};
