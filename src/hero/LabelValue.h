#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/widgets/Label.h"

// Text-bound values: a number or name held in the text of the label that shows it, found
// by a pattern and rewritten in place. A number read from a label is kept beside its text
// (Label::keepNumber); a write here reads every kept number again from the new text and
// keeps it, so the game reading its own values parses nothing: the parsing is paid once
// a write, not once a read. Positions count UTF-16 units.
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
    // The same read of the label's text, taken from the number kept beside it; a text
    // nobody kept a number for is parsed once and its number kept.
    static std::int32_t readInt(const Label& label, std::string_view pattern, int groupIndex);
    // The group read as a decimal fraction ("0.5", ".5", "2"); 0 when it is none. Kept
    // as readInt keeps its numbers.
    static float readReal(const Label& label, std::string_view pattern, int groupIndex);

    // The pattern that finds the number before a unit (plain text that begins with no
    // digit): "(\\d+)年" for "年".
    static constexpr std::string_view kDigits = "(\\d+)";
    static std::string numberBefore(std::string_view unit);
    // writeText of numberBefore(unit) from the start with the value and the unit. The
    // numbers before other units, each a run of digits of its own, read as they did and
    // stay kept as they were; this one reads as the value.
    static void writeBefore(Label& label, std::string_view unit, std::int32_t value);
    // Says what a number of the label's present text reads as, for the writer that just
    // put it there.
    static void keep(const Label& label, std::string_view pattern, int groupIndex, double value);

private:
    static void readAgain(const Label& label, const Label::KeptNumber& number);
};
