#include "engine/text/EstimateTextMeasurer.h"

#include "engine/text/GlyphMetrics.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace {

class EstimateMetrics : public GlyphMetrics {
public:
    float advance(char32_t codePoint, float fontSize, bool) const override {
        constexpr float kAsciiWidth = 0.55f;
        return codePoint < 0x80 ? kAsciiWidth * fontSize : fontSize;
    }
};

}  // namespace

Vec2 EstimateTextMeasurer::measure(std::string_view richText, const TextStyle& style,
                                   float wrapWidth) const {
    const EstimateMetrics metrics;
    const auto spans = RichText::parse(richText, style.color);
    return TextLayout(spans, style, wrapWidth, metrics).size();
}
