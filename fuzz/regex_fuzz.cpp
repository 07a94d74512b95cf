// The regular-expression wrapper takes patterns typed by a developer: none may crash,
// hang or loop on an empty match.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/base/Log.h"
#include "engine/text/Regex.h"

namespace {

// ICU stops a search after a fixed count of match steps, but a step copies a backtracking
// frame that grows with the pattern's capture groups: a 2,900-byte pattern of some 300
// groups ran 1 to 2 s a search under the sanitizers, five searches an input, 9 s in all
// against the fuzz script's 10 s. The game's patterns are under 40 bytes and its texts a
// few hundred characters, so 128 bytes of pattern (at most 64 groups) and 1 KiB of text
// cover them with room to spare; the slowest input built to backtrack within them (64
// groups, 1 KiB of text) runs about half a second.
constexpr std::size_t kMostPatternBytes = 128;
constexpr std::size_t kMostTextBytes = 1024;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Bad patterns and values are logged one line each: millions of them only slow the run.
    Log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int start = input.smallInt(-4, 64);
    const int group = input.smallInt(-2, 6);
    const std::string pattern = input.piece().substr(0, kMostPatternBytes);
    const std::string text = input.rest().substr(0, kMostTextBytes);

    (void)Regex::find(text, pattern);
    (void)Regex::group(text, pattern, group);
    (void)Regex::replaceFirst(text, pattern, start, "{YSJ}");
    if (const auto match = Regex::firstMatch(text, pattern)) {
        for (const Regex::Group& each : match->groups) {
            (void)Regex::utf16IndexOf(text, each.value);
        }
    }
    (void)Regex::utf16Length(text);
    return 0;
}
