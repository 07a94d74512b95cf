#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/RichText.h"
#include "engine/text/TextStyle.h"

class GlyphMetrics;

// A piece of one line in one colour, weight and font. x is from the left of the layout
// box, in design units.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    int face = 0;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float y = 0;  // top of the line box
    float width = 0;
};

// Rich text broken into lines: at "\n", and, when the style wraps, where the next
// character would pass the width. Chinese may break between any two characters, Latin
// words and numbers break at spaces (a word longer than the line anywhere), and closing
// punctuation such as "，" or "。" is kept off the start of a line where it can be.
class TextLayout {
public:
    // width is the wrap width and the box the lines are aligned in; with 0 or less
    // nothing wraps and lines align within the widest one.
    TextLayout(std::span<const RichSpan> spans, const TextStyle& style, float width,
               const GlyphMetrics& metrics);

    const std::vector<TextLine>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }
    // The widest line by the number of lines times the line height.
    Vec2 size() const;

private:
    struct Glyph {
        char32_t codePoint;
        std::size_t span;
        int face;
        float advance;
    };

    void layParagraph(std::span<const RichSpan> spans, const std::vector<Glyph>& glyphs,
                      float maxWidth);
    void addLine(std::span<const RichSpan> spans, const std::vector<Glyph>& glyphs,
                 std::size_t begin, std::size_t end);
    void align(TextAlign alignment, float width);

    float lineHeight_;
    std::vector<TextLine> lines_;
};
