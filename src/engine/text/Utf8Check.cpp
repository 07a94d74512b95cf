#include "engine/text/Utf8Check.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>

namespace {

std::string hexByte(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace

std::string utf8Problem(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t at = 0;
    while (at < length) {
        const std::int32_t start = at;
        UChar32 codePoint = 0;
        // ICU refuses overlong forms, surrogates, values past U+10FFFF and cut sequences.
        U8_NEXT(bytes, at, length, codePoint);
        // The column is only spelt out for a problem: every table's every character passes
        // here at each start, in the browser on the page's first task.
        if (codePoint == 0) {
            return "a NUL byte at column " + std::to_string(start + 1);
        }
        if (codePoint < 0) {
            return "byte " + hexByte(bytes[start]) + " at column " + std::to_string(start + 1) +
                   " is not UTF-8; save the file as UTF-8";
        }
    }
    return {};
}
