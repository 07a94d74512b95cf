#include "hero/LabelValue.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "engine/base/ParseReal.h"
#include "engine/text/Regex.h"
#include "engine/widgets/Label.h"

std::string LabelValue::read(const Label& label, std::string_view pattern, int groupIndex) {
    return Regex::group(label.text(), pattern, groupIndex);
}

void LabelValue::write(Label& label, std::string_view pattern, int startPosition,
                       std::int32_t value) {
    writeText(label, pattern, startPosition, std::to_string(value));
}

void LabelValue::writeText(Label& label, std::string_view pattern, int startPosition,
                           std::string_view text) {
    std::vector<Label::KeptNumber> kept = label.keptNumbers();
    label.setText(Regex::replaceFirst(label.text(), pattern, startPosition, text));
    if (!label.keptNumbers().empty()) {
        return;  // the text did not change: what was kept still holds
    }
    for (const Label::KeptNumber& number : kept) {
        readAgain(label, number);
    }
}

void LabelValue::readAgain(const Label& label, const Label::KeptNumber& number) {
    if (number.fraction) {
        readReal(label, number.pattern, number.group);
    } else {
        readInt(label, number.pattern, number.group);
    }
}

std::string LabelValue::numberBefore(std::string_view unit) {
    return std::string(kDigits) + std::string(unit);
}

namespace {

// The unit of a numberBefore pattern: plain text after the digits, with no character the
// pattern syntax reads otherwise; "" for any other pattern.
std::string_view unitOf(std::string_view pattern) {
    constexpr std::string_view kDigits = LabelValue::kDigits;
    if (!pattern.starts_with(kDigits) || pattern.size() == kDigits.size()) {
        return {};
    }
    const std::string_view unit = pattern.substr(kDigits.size());
    const bool plain = unit.find_first_of("\\^$.|?*+()[]{}0123456789") == std::string_view::npos;
    return plain ? unit : std::string_view{};
}

// The first character of a UTF-8 text, whole.
std::string_view firstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, std::min(length, text.size()));
}

}  // namespace

// The first "N<unit>" starts where no digit comes before it and its digits end at the
// unit: the value's "V<unit>" in its place joins no other run of digits, so a number
// before a unit that begins with another character is the same number as before, and this
// one reads as the value (a minus sign is no digit: a negative value is not kept).
void LabelValue::writeBefore(Label& label, std::string_view unit, std::int32_t value) {
    const std::string pattern = numberBefore(unit);
    std::vector<Label::KeptNumber> kept = label.keptNumbers();
    label.setText(
        Regex::replaceFirst(label.text(), pattern, 0, std::to_string(value) + std::string(unit)));
    if (!label.keptNumbers().empty()) {
        return;  // the text did not change: what was kept still holds
    }
    for (const Label::KeptNumber& number : kept) {
        const std::string_view other = unitOf(number.pattern);
        const bool elsewhere = number.group == 1 && !number.fraction && !other.empty() &&
                               firstCharacter(other) != firstCharacter(unit);
        const bool thisOne = number.pattern == pattern && number.group == 1 && value >= 0;
        if (elsewhere) {
            label.keepNumber(number.pattern, number.group, number.value);
        } else if (!thisOne) {
            readAgain(label, number);
        }
    }
    if (value >= 0) {
        label.keepNumber(pattern, 1, value);
    }
}

std::int32_t LabelValue::readInt(std::string_view text, std::string_view pattern, int groupIndex) {
    const std::string number = Regex::group(text, pattern, groupIndex);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // On overflow from_chars still consumes every digit, so "99999999999" passes this check and
    // saturates below, while "12x" stops at the x and gives 0.
    if (end != number.data() + number.size()) {
        return 0;
    }
    if (error == std::errc::result_out_of_range) {
        return number.starts_with('-') ? std::numeric_limits<std::int32_t>::min()
                                       : std::numeric_limits<std::int32_t>::max();
    }
    // An empty group passes the length check and gets its 0 here.
    return error == std::errc{} ? value : 0;
}

std::int32_t LabelValue::readInt(const Label& label, std::string_view pattern, int groupIndex) {
    if (const auto kept = label.keptNumber(pattern, groupIndex)) {
        return static_cast<std::int32_t>(*kept);
    }
    const std::int32_t value = readInt(label.text(), pattern, groupIndex);
    label.keepNumber(pattern, groupIndex, value);
    return value;
}

float LabelValue::readReal(const Label& label, std::string_view pattern, int groupIndex) {
    if (const auto kept = label.keptNumber(pattern, groupIndex)) {
        return static_cast<float>(*kept);
    }
    float value = 0;
    parseReal(read(label, pattern, groupIndex), value);
    label.keepNumber(pattern, groupIndex, value, true);
    return value;
}

void LabelValue::keep(const Label& label, std::string_view pattern, int groupIndex, double value) {
    label.keepNumber(pattern, groupIndex, value);
}
