#include "engine/text/Regex.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/base/Log.h"

namespace {

struct CachedPattern {
    std::unique_ptr<icu::RegexMatcher> matcher;  // null when the pattern does not compile
    bool searchFailureLogged = false;
};

// Game code runs a handful of constant patterns every frame; a developer typing
// patterns adds a few more. Past this many the cache starts over, which costs one
// recompile for each pattern still in use.
constexpr std::size_t kCacheCapacity = 128;

// ICU counts this limit in ticks of about 10,000 match steps. Game texts are a few
// hundred units long, so 100 ticks (some 10^6 steps, a few milliseconds) stops only
// runaway backtracking. A pattern typed into the developer panel found by fuzzing took
// seconds per search at 1,000 ticks, freezing the frame that long.
constexpr std::int32_t kTimeLimitTicks = 100;

icu::UnicodeString toUtf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

CachedPattern& cachedPattern(std::string_view pattern) {
    // Per thread: a matcher carries the state of its last search.
    thread_local std::map<std::string, CachedPattern, std::less<>> cache;
    if (auto found = cache.find(pattern); found != cache.end()) {
        return found->second;
    }
    if (cache.size() >= kCacheCapacity) {
        cache.clear();
    }
    CachedPattern& entry = cache[std::string(pattern)];
    UErrorCode status = U_ZERO_ERROR;
    auto matcher = std::make_unique<icu::RegexMatcher>(toUtf16(pattern), UREGEX_UNIX_LINES, status);
    if (U_FAILURE(status)) {
        Log::write("Regex: bad pattern \"" + std::string(pattern) + "\" (" + u_errorName(status) +
                   ")");
        return entry;
    }
    matcher->setTimeLimit(kTimeLimitTicks, status);
    entry.matcher = std::move(matcher);
    return entry;
}

// A pattern ready to search one text. The text must outlive it.
class Search {
public:
    Search(std::string_view pattern, const icu::UnicodeString& text)
        : pattern_(pattern), entry_(cachedPattern(pattern)) {
        if (entry_.matcher != nullptr) {
            entry_.matcher->reset(text);
        }
    }

    bool usable() const { return entry_.matcher != nullptr; }
    icu::RegexMatcher& matcher() { return *entry_.matcher; }

    // The first match starting at or after start (in the text's bounds); a search
    // that fails inside ICU counts as no match.
    bool find(std::int32_t start) {
        if (!usable()) {
            return false;
        }
        UErrorCode status = U_ZERO_ERROR;
        const bool found = entry_.matcher->find(start, status);
        if (U_FAILURE(status)) {
            if (!entry_.searchFailureLogged) {
                entry_.searchFailureLogged = true;
                Log::write("Regex: search failed for pattern \"" + std::string(pattern_) + "\" (" +
                           u_errorName(status) + ")");
            }
            return false;
        }
        return found;
    }

private:
    std::string_view pattern_;
    CachedPattern& entry_;
};

// The labels' numbers are found and rewritten through a few digit patterns many times a
// frame: "\\d+", "\\d+$", "(\\d+)" and "(\\d+)unit" with a plain unit. These are found here
// with the same result as ICU's search, without converting the text: the first maximal run
// of decimal digits (\\d is any Nd character) that is followed by the unit or the end. A
// shorter run cannot match where the longest does not, since the unit begins with no digit.
bool validUtf8(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 character = 0;
        U8_NEXT(text.data(), at, length, character);
        if (character < 0) {
            return false;
        }
    }
    return true;
}

class DigitSearch {
public:
    struct Found {
        std::size_t runStart = 0;  // bytes of the UTF-8 text
        std::size_t runEnd = 0;
        std::size_t matchEnd = 0;
    };

    static std::optional<DigitSearch> of(std::string_view pattern) {
        if (pattern == "\\d+") {
            return DigitSearch(false, false, {});
        }
        if (pattern == "\\d+$") {
            return DigitSearch(false, true, {});
        }
        constexpr std::string_view kCaptured = "(\\d+)";
        if (!pattern.starts_with(kCaptured)) {
            return std::nullopt;
        }
        const std::string_view unit = pattern.substr(kCaptured.size());
        return plainUnit(unit) ? std::optional(DigitSearch(true, false, unit)) : std::nullopt;
    }

    int groupCount() const { return captures_ ? 1 : 0; }

    // The first match from the UTF-16 position start on. The outer optional is empty when
    // the text is not valid UTF-8: ICU reads such a text with replacement characters, and
    // only its own search gives the same result then.
    std::optional<std::optional<Found>> find(std::string_view text, std::int32_t start) const {
        std::optional<Found> found;
        std::size_t runStart = 0;
        bool inRun = false;
        std::int32_t position = 0;  // UTF-16 units before the character at `at`
        std::int32_t at = 0;
        const auto length = static_cast<std::int32_t>(text.size());
        while (at < length) {
            const std::int32_t characterStart = at;
            UChar32 character = 0;
            U8_NEXT(text.data(), at, length, character);
            if (character < 0) {
                return std::nullopt;
            }
            const bool searched = position >= start;
            position += U16_LENGTH(character);
            if (found || !searched) {
                continue;
            }
            if (isDigit(character)) {
                if (!inRun) {
                    inRun = true;
                    runStart = static_cast<std::size_t>(characterStart);
                }
                continue;
            }
            if (inRun) {
                inRun = false;
                found = matchAt(text, runStart, static_cast<std::size_t>(characterStart));
            }
        }
        if (inRun && !found) {
            found = matchAt(text, runStart, text.size());
        }
        return found;
    }

private:
    DigitSearch(bool captures, bool atEnd, std::string_view unit)
        : captures_(captures), atEnd_(atEnd), unit_(unit) {}

    static bool isDigit(UChar32 character) {
        return (character >= '0' && character <= '9') ||
               (character >= 0x80 && u_charType(character) == U_DECIMAL_DIGIT_NUMBER);
    }

    // Letters and characters beyond ASCII only, none of them special to the pattern syntax,
    // and no digit first.
    static bool plainUnit(std::string_view unit) {
        for (const char byte : unit) {
            const auto value = static_cast<unsigned char>(byte);
            const bool letter = (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z');
            if (value < 0x80 && !letter) {
                return false;
            }
        }
        std::int32_t at = 0;
        UChar32 first = 0;
        if (!unit.empty()) {
            U8_NEXT(unit.data(), at, static_cast<std::int32_t>(unit.size()), first);
        }
        return first >= 0 && !isDigit(first);
    }

    std::optional<Found> matchAt(std::string_view text, std::size_t runStart,
                                 std::size_t runEnd) const {
        if (atEnd_) {
            const bool atTheEnd =
                runEnd == text.size() || (runEnd + 1 == text.size() && text[runEnd] == '\n');
            return atTheEnd ? std::optional(Found{runStart, runEnd, runEnd}) : std::nullopt;
        }
        if (!text.substr(runEnd).starts_with(unit_)) {
            return std::nullopt;
        }
        return Found{runStart, runEnd, runEnd + unit_.size()};
    }

    bool captures_;
    bool atEnd_;
    std::string_view unit_;
};

}  // namespace

std::string Regex::group(std::string_view text, std::string_view pattern, int groupIndex) {
    if (const auto digits = DigitSearch::of(pattern)) {
        if (const auto result = digits->find(text, 0)) {
            if (!*result || groupIndex < 0 || groupIndex > digits->groupCount()) {
                return "";
            }
            const DigitSearch::Found& found = **result;
            return groupIndex == 0
                       ? std::string(text.substr(found.runStart, found.matchEnd - found.runStart))
                       : std::string(text.substr(found.runStart, found.runEnd - found.runStart));
        }
    }
    const icu::UnicodeString input = toUtf16(text);
    Search search(pattern, input);
    if (!search.find(0) || groupIndex < 0 || groupIndex > search.matcher().groupCount()) {
        return "";
    }
    UErrorCode status = U_ZERO_ERROR;
    return toUtf8(search.matcher().group(groupIndex, status));
}

std::string Regex::replaceFirst(std::string_view text, std::string_view pattern, int startPosition,
                                std::string_view replacement) {
    if (const auto digits = DigitSearch::of(pattern)) {
        const auto result =
            validUtf8(replacement) ? digits->find(text, std::max(startPosition, 0)) : std::nullopt;
        if (result) {
            if (!*result) {
                return std::string(text);
            }
            const DigitSearch::Found& found = **result;
            std::string replaced(text.substr(0, found.runStart));
            replaced.append(replacement).append(text.substr(found.matchEnd));
            return replaced;
        }
    }
    const icu::UnicodeString input = toUtf16(text);
    if (startPosition > input.length()) {
        return std::string(text);
    }
    std::int32_t start = std::max(startPosition, 0);
    // Starting between the halves of a surrogate pair would let a match split the character.
    if (start > 0 && start < input.length() && U16_IS_TRAIL(input[start]) &&
        U16_IS_LEAD(input[start - 1])) {
        ++start;
    }
    Search search(pattern, input);
    if (!search.find(start)) {
        return std::string(text);
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t matchStart = search.matcher().start(status);
    const std::int32_t matchEnd = search.matcher().end(status);
    icu::UnicodeString result(input, 0, matchStart);
    result.append(toUtf16(replacement)).append(input, matchEnd, input.length() - matchEnd);
    return toUtf8(result);
}

bool Regex::find(std::string_view text, std::string_view pattern) {
    const icu::UnicodeString input = toUtf16(text);
    return Search(pattern, input).find(0);
}

std::optional<Regex::Match> Regex::firstMatch(std::string_view text, std::string_view pattern) {
    const icu::UnicodeString input = toUtf16(text);
    Search search(pattern, input);
    if (!search.find(0)) {
        return std::nullopt;
    }
    icu::RegexMatcher& matcher = search.matcher();
    Match match;
    UErrorCode status = U_ZERO_ERROR;
    for (std::int32_t i = 0; i <= matcher.groupCount(); ++i) {
        match.groups.push_back(Group{toUtf8(matcher.group(i, status)), matcher.start(i, status)});
    }
    match.value = match.groups[0].value;
    match.index = match.groups[0].index;
    return match;
}

int Regex::utf16Length(std::string_view text) {
    return toUtf16(text).length();
}

int Regex::utf16IndexOf(std::string_view text, std::string_view needle) {
    if (needle.empty()) {
        return 0;
    }
    return toUtf16(text).indexOf(toUtf16(needle));
}

bool Regex::compiles(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(toUtf16(pattern), UREGEX_UNIX_LINES, status));
    return U_SUCCESS(status) && compiled != nullptr;
}
