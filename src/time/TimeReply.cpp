/*
 * Turns the body of a time reply into a DateTime, or nullopt when the text does not fit. The text
 * is narrowed through string views without copying, split at its first point, checked to be digits
 * only, and then summed as integer ticks.
 */
#include "time/TimeReply.h"

#include <charconv>
#include <cstdint>

namespace {

// Characters are code points: a lead byte and its continuation bytes (10xxxxxx).
std::string_view dropCodePoints(std::string_view text, int count) {
    for (int i = 0; i < count && !text.empty(); ++i) {
        text.remove_prefix(1);
        while (!text.empty() && (static_cast<unsigned char>(text.front()) & 0xC0) == 0x80) {
            text.remove_prefix(1);
        }
    }
    return text;
}

std::string_view trimTrailingSpace(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<DateTime> parseTimeReply(std::string_view body) {
    const std::string_view number = trimTrailingSpace(dropCodePoints(body, 2));
    const std::size_t point = number.find('.');
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // This must come before the digit checks, because allDigits accepts an empty view: ".5" and
    // "5." pass with one half empty, a lone "." does not.
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    if (!allDigits(whole) || !allDigits(fraction)) {
        return std::nullopt;
    }

    // Decimal arithmetic, not a double: the whole milliseconds and four fraction digits are
    // exactly the ticks; digits past the fourth are below a tick and dropped.
    std::int64_t millis = 0;
    if (!whole.empty()) {
        const auto [stop, error] =
            std::from_chars(whole.data(), whole.data() + whole.size(), millis);
        if (error != std::errc()) {
            return std::nullopt;
        }
    }
    // The limit is tested before the multiplication below, so the product cannot overflow 64 bits.
    constexpr std::int64_t kMaxMillis =
        (DateTime::kMaxTicks - DateTime::kTicksAt1970) / TimeSpan::kTicksPerMillisecond;
    if (millis > kMaxMillis) {
        return std::nullopt;
    }
    // Each digit is worth a tenth of the one before: for ".25" the scale goes from 10000 to 1000
    // and then 100, giving 2000 + 500 = 2500 ticks.
    std::int64_t subTicks = 0;
    std::int64_t scale = TimeSpan::kTicksPerMillisecond;
    for (std::size_t i = 0; i < fraction.size() && scale > 1; ++i) {
        scale /= 10;
        subTicks += (fraction[i] - '0') * scale;
    }
    const std::int64_t ticks =
        DateTime::kTicksAt1970 + millis * TimeSpan::kTicksPerMillisecond + subTicks;
    if (ticks > DateTime::kMaxTicks) {
        return std::nullopt;
    }
    return DateTime::fromTicks(ticks);
}
