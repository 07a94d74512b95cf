#pragma once

#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/text/TextStyle.h"

// Measures laid-out rich text, so labels can grow with their text. The window backend
// measures with the real fonts; headless runs use an estimate.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of the text laid out with the style, wrapped at wrapWidth when
    // the style wraps.
    virtual Vec2 measure(std::string_view richText, const TextStyle& style,
                         float wrapWidth) const = 0;
};
