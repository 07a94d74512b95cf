#include "engine/base/ParseReal.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The numbers the game's own tables and labels hold ("12", "-0.25"), without the stream,
// which costs more than what reads them: up to fifteen digits are a whole number a double
// holds exactly, as is ten to the power of its decimals, so their quotient is rounded once,
// to the same double a correctly rounded reading gives.
std::optional<double> plainDecimal(std::string_view text) {
    static constexpr std::array<double, 16> kPowersOfTen = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kMostDigits = 15;
    const bool negative = !text.empty() && text.front() == '-';
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : text.substr(negative ? 1 : 0)) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && count < kMostDigits) {
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++count;
            decimals += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    return negative ? -magnitude : magnitude;
}

}  // namespace

bool parseReal(std::string_view text, double& value) {
    if (const std::optional<double> plain = plainDecimal(text)) {
        value = *plain;
        return true;
    }
    if (text.empty() || text.front() == '+' ||
        std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return false;
    }
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double read = 0;
    in >> read;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    value = read;
    return true;
}

bool parseReal(std::string_view text, float& value) {
    double read = 0;
    if (!parseReal(text, read)) {
        return false;
    }
    value = static_cast<float>(read);
    return true;
}
