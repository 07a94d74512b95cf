#include "backends/sdl/SdlTextMeasurer.h"

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "backends/sdl/SdlFonts.h"

Vec2 SdlTextMeasurer::measure(std::string_view richText, const TextStyle& style,
                              float wrapWidth) const {
    const auto spans = RichText::parse(richText, style.color);
    return TextLayout(spans, style, wrapWidth, fonts_).size();
}
