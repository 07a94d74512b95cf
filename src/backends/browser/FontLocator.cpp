// The browser's font locator: no fontconfig, only the font files the page carries.
#include "backends/sdl/FontLocator.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

// Returns the usable fonts in the fixed order CJK, symbol, emoji. An unset path is skipped
// silently and a missing file is logged, so the result may be empty.
std::vector<LocatedFont> locateFonts(const FontFiles& files) {
    const std::pair<const std::string*, const char*> wanted[] = {
        {&files.cjk, "CJK"}, {&files.symbol, "symbol"}, {&files.emoji, "emoji"}};
    std::vector<LocatedFont> fonts;
    for (const auto& [file, role] : wanted) {
        if (file->empty()) {
            continue;
        }
        // With an error code a failing lookup counts as missing instead of throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(*file, error)) {
            Log::write(std::string("no ") + role + " font file " + *file);
            continue;
        }
        fonts.push_back({*file, 0, 0, role});
    }
    return fonts;
}
