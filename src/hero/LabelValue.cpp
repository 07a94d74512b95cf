#include "hero/LabelValue.h"

#include <charconv>
#include <limits>

#include "engine/widgets/Label.h"
#include "engine/text/Regex.h"

std::string LabelValue::read(const Label& label, std::string_view pattern, int groupIndex) {
    return Regex::group(label.text(), pattern, groupIndex);
}

void LabelValue::write(Label& label, std::string_view pattern, int startPosition,
                       std::int32_t value) {
    writeText(label, pattern, startPosition, std::to_string(value));
}

void LabelValue::writeText(Label& label, std::string_view pattern, int startPosition,
                           std::string_view text) {
    label.setText(Regex::replaceFirst(label.text(), pattern, startPosition, text));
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
