/*
 * Parses rich text into spans and lays them out with the same fonts the renderer uses, returning
 * only the layout's size.
 */
#include "backends/sdl/SdlTextMeasurer.h"

#include "backends/sdl/SdlFonts.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

Vec2 SdlTextMeasurer::measure(std::string_view richText, const TextStyle& style,
                              float wrapWidth) const {
    const auto spans = RichText::parse(richText, style.color);
    return TextLayout(spans, style, wrapWidth, fonts_).size();
}
