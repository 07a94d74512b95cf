#include "hero/LabelValue.h"

#include <charconv>
#include <limits>
#include <vector>

#include "platform/Label.h"
#include "platform/ParseReal.h"
#include "platform/Regex.h"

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
        if (number.fraction) {
            readReal(label, number.pattern, number.group);
        } else {
            readInt(label, number.pattern, number.group);
        }
    }
}

std::int32_t LabelValue::readInt(std::string_view text, std::string_view pattern, int groupIndex) {
    const std::string number = Regex::group(text, pattern, groupIndex);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (end != number.data() + number.size()) {
        return 0;
    }
    if (error == std::errc::result_out_of_range) {
        return number.starts_with('-') ? std::numeric_limits<std::int32_t>::min()
                                       : std::numeric_limits<std::int32_t>::max();
    }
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
