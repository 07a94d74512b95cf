// The regular-expression wrapper takes patterns typed by a developer: none may crash,
// hang or loop on an empty match.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "platform/Log.h"
#include "platform/Regex.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Bad patterns and values are logged one line each: millions of them only slow the run.
    Log::setSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int start = input.smallInt(-4, 64);
    const int group = input.smallInt(-2, 6);
    const std::string pattern = input.piece();
    const std::string text = input.rest();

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
