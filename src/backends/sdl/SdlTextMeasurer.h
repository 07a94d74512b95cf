#pragma once

#include "engine/text/TextMeasurer.h"

class SdlFonts;

// Text sizes from the real fonts, in design units: the same at every window size, and
// the same layout the renderer draws.
class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(const SdlFonts& fonts) : fonts_(fonts) {}

    Vec2 measure(std::string_view richText, const TextStyle& style, float wrapWidth) const override;

private:
    const SdlFonts& fonts_;
};
