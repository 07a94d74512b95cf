#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Label;

// Text-bound values: a number or name kept only in the text of the label that shows it,
// found by a pattern and rewritten in place. Positions count UTF-16 units.
class LabelValue {
public:
    // The group of the first match in the label's text; "" when nothing matches.
    static std::string read(const Label& label, std::string_view pattern, int groupIndex);
    // Replaces the first match at or after startPosition by the value's decimal text;
    // a label whose pattern does not match is left alone.
    static void write(Label& label, std::string_view pattern, int startPosition,
                      std::int32_t value);
    static void writeText(Label& label, std::string_view pattern, int startPosition,
                          std::string_view text);
    // The group of the first match read as a decimal integer; 0 when the group is empty,
    // nothing matches or the group is not a number. Numbers beyond 32 bits saturate.
    static std::int32_t readInt(std::string_view text, std::string_view pattern, int groupIndex);
};
