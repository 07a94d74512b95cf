#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

// One stretch of rich text drawn in a single colour and weight. Line breaks stay in the
// text as "\n"; the layout breaks lines there.
struct RichSpan {
    std::string text;
    Color color;
    bool bold = false;

    bool operator==(const RichSpan&) const = default;
};

// The labels' markup: <color=#rrggbb>…</color> (or #rrggbbaa), <b>…</b>, nested. A tag
// that is unknown, malformed or closes nothing is kept as literal text, so a typo shows
// on screen instead of vanishing; a tag left open runs to the end of the text.
class RichText {
public:
    // Spans in reading order, adjacent spans of equal style merged. Tag colours keep the
    // base colour's alpha as a factor, so fading a label fades its coloured words too.
    static std::vector<RichSpan> parse(std::string_view richText, Color baseColor);
    static std::string plain(std::string_view richText);
};
