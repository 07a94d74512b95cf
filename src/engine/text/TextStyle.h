#pragma once

#include "engine/base/Geometry.h"

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 20;
    Color color{255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.25f;  // line height as a multiple of the font size

    bool operator==(const TextStyle&) const = default;
};
