/*
 * Turns whatever the save holds under a key into a number within the caller's limits. The value is
 * looked up once: one already in range returns untouched, while a wrong one is logged and then
 * stored corrected, so the next read with the same limits finds nothing to mend.
 */
#include "engine/store/StoredRange.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <variant>

#include "engine/base/Log.h"
#include "engine/store/Store.h"

namespace {

// Enough of a stray text to recognise it; control bytes would break the log line.
std::string shownText(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    // Where char is signed, the bytes of UTF-8 characters are negative; c >= 0 keeps them from
    // turning into '?'.
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c >= 0 && c < ' '; }, '?');
    return "the text \"" + shown + (text.size() > kShown ? "…\"" : "\"");
}

}  // namespace

std::int32_t StoredRange::read(Store& store, std::string_view key, std::int32_t fallback,
                               std::int32_t low, std::int32_t high) {
    assert(low <= high && "give the range lowest first");
    const auto stored = store.value(key);
    if (!stored) {
        return std::clamp(fallback, low, high);
    }
    std::int32_t corrected = std::clamp(fallback, low, high);
    if (const auto* number = std::get_if<std::int32_t>(&*stored)) {
        corrected = std::clamp(*number, low, high);
        if (corrected == *number) {
            return corrected;
        }
        // With limits 0..100, a stored 250 is logged as "250, outside 0..100" and becomes 100.
        logCorrection(key, outside(*number, low, high), corrected);
    } else {
        logCorrection(key, shownText(std::get<std::string>(*stored)) + " where a number belongs",
                      corrected);
    }
    store.setInt(key, corrected);
    return corrected;
}

void StoredRange::logCorrection(std::string_view key, const std::string& held,
                                std::int32_t corrected) {
    Log::write("store: " + std::string(key) + " held " + held + "; set to " +
               std::to_string(corrected));
}

// Takes 64-bit numbers so that a value too large for std::int32_t can still be printed.
std::string StoredRange::outside(std::int64_t held, std::int64_t low, std::int64_t high) {
    return std::to_string(held) + ", outside " + std::to_string(low) + ".." + std::to_string(high);
}
