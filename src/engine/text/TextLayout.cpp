#include "engine/text/TextLayout.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/text/GlyphMetrics.h"

namespace {

// Sums of float advances may land a hair past a width they exactly fill.
constexpr float kFitSlack = 0.001f;
constexpr char32_t kReplacement = 0xFFFD;

// One code point from UTF-8 at i, advancing i. ICU's decoder refuses overlong forms,
// surrogates and values past U+10FFFF as well as cut sequences; each broken piece gives
// one U+FFFD and the layout goes on after it, so bad text shows as a marker.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + i);
    // A code point takes at most four bytes, so a window of a few bytes is enough.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - i, 8));
    std::int32_t used = 0;
    UChar32 codePoint = 0;
    U8_NEXT(bytes, used, length, codePoint);
    i += static_cast<std::size_t>(used);
    return codePoint < 0 ? kReplacement : static_cast<char32_t>(codePoint);
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isSpace(char32_t c) {
    return c == U' ';
}

// Selectors and zero-width marks take no room and have no glyph: drawn, they would
// show as empty boxes.
bool isInvisible(char32_t c) {
    return c == U'\r' || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// Characters written without spaces between words: a line may break on either side.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||    // Hangul jamo
           (c >= 0x2600 && c <= 0x27BF) ||    // symbols and dingbats, the dice faces among them
           (c >= 0x2E80 && c <= 0x9FFF) ||    // CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
           (c >= 0x1F000 && c <= 0x1FAFF) ||  // emoji
           (c >= 0x20000 && c <= 0x3FFFD);    // ideographs beyond the basic plane
}

bool noLineStart(char32_t c) {
    constexpr std::u32string_view kClosing = U"，。！？）」』》】〉、；：…～”’,.!?;:)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool noLineEnd(char32_t c) {
    constexpr std::u32string_view kOpening = U"（「『《【〈“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool canBreakBetween(char32_t before, char32_t after) {
    if (noLineStart(after) || noLineEnd(before) || isSpace(after)) {
        return false;
    }
    return isSpace(before) || breaksAnywhere(before) || breaksAnywhere(after);
}

}  // namespace

TextLayout::TextLayout(std::span<const RichSpan> spans, const TextStyle& style, float width,
                       const GlyphMetrics& metrics)
    : lineHeight_(style.fontSize * style.lineSpacing) {
    const float maxWidth = style.wrap && width > 0 ? width : std::numeric_limits<float>::infinity();
    std::vector<Glyph> paragraph;
    bool anyText = false;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string& text = spans[s].text;
        std::size_t i = 0;
        while (i < text.size()) {
            anyText = true;
            const char32_t codePoint = decodeUtf8(text, i);
            if (codePoint == U'\n') {
                layParagraph(spans, paragraph, maxWidth);
                paragraph.clear();
            } else if (!isInvisible(codePoint)) {
                paragraph.push_back({codePoint, s, metrics.face(codePoint),
                                     metrics.advance(codePoint, style.fontSize, spans[s].bold)});
            }
        }
    }
    if (anyText) {
        layParagraph(spans, paragraph, maxWidth);
    }
    align(style.align, width);
}

Vec2 TextLayout::size() const {
    float widest = 0;
    for (const TextLine& line : lines_) {
        widest = std::max(widest, line.width);
    }
    return {widest, static_cast<float>(lines_.size()) * lineHeight_};
}

// Greedy filling: each line takes glyphs until the next one would overflow, then goes
// back to the last place a break is allowed, or breaks right there if it has none.
void TextLayout::layParagraph(std::span<const RichSpan> spans, const std::vector<Glyph>& glyphs,
                              float maxWidth) {
    const std::size_t count = glyphs.size();
    if (count == 0) {
        addLine(spans, glyphs, 0, 0);
        return;
    }
    std::size_t start = 0;
    while (start < count) {
        std::size_t end = count;
        std::size_t lastBreak = start;
        float lineWidth = 0;
        for (std::size_t i = start; i < count; ++i) {
            if (i > start && canBreakBetween(glyphs[i - 1].codePoint, glyphs[i].codePoint)) {
                lastBreak = i;
            }
            // Spaces hang past the edge; only visible glyphs overflow.
            if (i > start && !isSpace(glyphs[i].codePoint) &&
                lineWidth + glyphs[i].advance > maxWidth + kFitSlack) {
                end = lastBreak > start ? lastBreak : i;
                break;
            }
            lineWidth += glyphs[i].advance;
        }
        const bool wrapped = end < count;
        std::size_t lineEnd = end;
        while (wrapped && lineEnd > start && isSpace(glyphs[lineEnd - 1].codePoint)) {
            --lineEnd;
        }
        addLine(spans, glyphs, start, lineEnd);
        start = end;
        while (wrapped && start < count && isSpace(glyphs[start].codePoint)) {
            ++start;
        }
    }
}

void TextLayout::addLine(std::span<const RichSpan> spans, const std::vector<Glyph>& glyphs,
                         std::size_t begin, std::size_t end) {
    TextLine line;
    line.y = static_cast<float>(lines_.size()) * lineHeight_;
    for (std::size_t i = begin; i < end; ++i) {
        const Glyph& glyph = glyphs[i];
        const bool continues = !line.runs.empty() && i > begin &&
                               glyphs[i - 1].span == glyph.span && glyphs[i - 1].face == glyph.face;
        if (!continues) {
            const RichSpan& span = spans[glyph.span];
            line.runs.push_back({"", span.color, span.bold, glyph.face, line.width, 0});
        }
        TextRun& run = line.runs.back();
        appendUtf8(run.text, glyph.codePoint);
        run.width += glyph.advance;
        line.width += glyph.advance;
    }
    lines_.push_back(std::move(line));
}

void TextLayout::align(TextAlign alignment, float width) {
    const float box = width > 0 ? width : size().x;
    for (TextLine& line : lines_) {
        float offset = 0;
        if (alignment == TextAlign::Center) {
            offset = (box - line.width) / 2;
        } else if (alignment == TextAlign::Right) {
            offset = box - line.width;
        }
        for (TextRun& run : line.runs) {
            run.x += offset;
        }
    }
}
