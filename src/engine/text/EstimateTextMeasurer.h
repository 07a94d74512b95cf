#pragma once

#include "engine/text/TextMeasurer.h"

// Text sizes without fonts, for headless runs: Chinese and other full-width characters
// one font size wide, ASCII a little over half, laid out by the same rules as the
// window's text so wrapping and automatic heights come out alike.
class EstimateTextMeasurer : public TextMeasurer {
public:
    Vec2 measure(std::string_view richText, const TextStyle& style, float wrapWidth) const override;
};
