/*
 * Estimates the size of laid-out rich text and remembers the results. A lookup goes by text, then
 * by style and width; a miss parses the text, lays it out with estimated advances and keeps the
 * size.
 */
#include "engine/text/EstimateTextMeasurer.h"

#include "engine/text/GlyphMetrics.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace {

class EstimateMetrics : public GlyphMetrics {
public:
    float advance(char32_t codePoint, float fontSize, bool) const override {
        constexpr float kAsciiWidth = 0.55f;
        // At font size 20, 'a' advances 11 and a Chinese character 20.
        return codePoint < 0x80 ? kAsciiWidth * fontSize : fontSize;
    }
};

}  // namespace

Vec2 EstimateTextMeasurer::measure(std::string_view richText, const TextStyle& style,
                                   float wrapWidth) const {
    auto kept = measured_.find(richText);
    if (kept != measured_.end()) {
        for (const Measured& measured : kept->second) {
            if (measured.style == style && measured.wrapWidth == wrapWidth) {
                return measured.size;
            }
        }
    }
    const EstimateMetrics metrics;
    const auto spans = RichText::parse(richText, style.color);
    const Vec2 size = TextLayout(spans, style, wrapWidth, metrics).size();
    // Only a new text can empty the map. For a known text, kept still points into it, and clearing
    // would invalidate that iterator.
    if (kept == measured_.end()) {
        if (measured_.size() >= kMostTextsKept) {
            measured_.clear();
        }
        kept = measured_.emplace(std::string(richText), std::vector<Measured>{}).first;
    }
    kept->second.push_back({style, wrapWidth, size});
    return size;
}
