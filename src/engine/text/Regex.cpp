#include "engine/text/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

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

}  // namespace

std::string Regex::group(std::string_view text, std::string_view pattern, int groupIndex) {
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
