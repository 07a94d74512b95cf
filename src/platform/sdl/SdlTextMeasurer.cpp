/*
 * Parses and lays out the text anew on each measure, returning only the size and keeping no layout
 * between calls.
 */
#include "platform/sdl/SdlTextMeasurer.h"

#include "platform/RichText.h"
#include "platform/TextLayout.h"
#include "platform/sdl/SdlFonts.h"

Vec2 SdlTextMeasurer::measure(std::string_view richText, const TextStyle& style,
                              float wrapWidth) const {
    const auto spans = RichText::parse(richText, style.color);
    return TextLayout(spans, style, wrapWidth, fonts_).size();
}
