/*
 * Turns the three font settings into faces to draw with, using fontconfig. Each setting is tried
 * as a file, then as a family name, and last gives way to the role's default family; the CJK role
 * alone may end with whatever font is closest to sans-serif. Results are copied out of
 * fontconfig's patterns, so they outlive the patterns and the configuration.
 */
#include "backends/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/base/Log.h"

namespace {

constexpr std::string_view kCjkFamily = "Noto Sans CJK SC";
constexpr std::string_view kSymbolFamily = "DejaVu Sans";
constexpr std::string_view kEmojiFamily = "Noto Color Emoji";

struct Located {
    std::string file;
    int index = 0;
    float fixedPixels = 0;
};

// The four-iterator form also compares lengths, so "Noto Sans" does not equal "Noto Sans CJK SC".
// The casts matter because tolower is undefined for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool hasFamily(FcPattern* pattern, std::string_view family) {
    FcChar8* name = nullptr;
    // A face can list several family names, such as translated ones, so each is tried until the
    // index runs out.
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (sameName(reinterpret_cast<const char*>(name), family)) {
            return true;
        }
    }
    return false;
}

// Bitmap fonts report the pixel size of their strike; outline fonts report none.
float fixedPixelsOf(FcPattern* pattern) {
    double pixels = 0;
    return FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &pixels) == FcResultMatch
               ? static_cast<float>(pixels)
               : 0;
}

// The face of a font file that carries the family, or its first face; none when the
// file is not a font.
std::optional<Located> locateInFile(const std::string& file, std::string_view family) {
    const auto* path = reinterpret_cast<const FcChar8*>(file.c_str());
    int count = 0;
    std::optional<Located> first;
    // The count is known only after the first query fills it in, so face 0 is tried
    // unconditionally. A collection of three faces then goes on with 1 and 2.
    for (int id = 0; id == 0 || id < count; ++id) {
        FcPattern* pattern = FcFreeTypeQuery(path, id, nullptr, &count);
        if (pattern == nullptr) {
            break;
        }
        const Located here{file, id, fixedPixelsOf(pattern)};
        const bool match = hasFamily(pattern, family);
        // The family check has to come before this, as the names it reads belong to the pattern.
        FcPatternDestroy(pattern);
        if (match) {
            return here;
        }
        if (!first) {
            first = here;
        }
    }
    return first;
}

// fontconfig always answers with its closest font; `exact` refuses one of another family.
std::optional<Located> locateFamily(FcConfig* config, std::string_view family, bool exact) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    if (pattern == nullptr) {
        return std::nullopt;
    }
    // FcFontMatch expects both substitutions to have been applied to the pattern; without them the
    // match can be wrong.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return std::nullopt;
    }
    std::optional<Located> located;
    FcChar8* file = nullptr;
    int index = 0;
    if ((!exact || hasFamily(match, family)) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path belongs to the match, so it is copied into a string before the match is
        // destroyed.
        located = Located{reinterpret_cast<const char*>(file), index, 0};
    }
    FcPatternDestroy(match);
    if (located) {
        // The match carries a requested pixel size; the file knows its real strikes.
        int faces = 0;
        FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(located->file.c_str()),
                                          static_cast<unsigned>(located->index), nullptr, &faces);
        if (face != nullptr) {
            located->fixedPixels = fixedPixelsOf(face);
            FcPatternDestroy(face);
        }
    }
    return located;
}

// A setting names a font file, or else a family for fontconfig to find.
std::optional<Located> locate(FcConfig* config, const std::string& setting,
                              std::string_view family) {
    if (setting.empty()) {
        return locateFamily(config, family, true);
    }
    std::error_code error;
    if (std::filesystem::is_regular_file(setting, error)) {
        // A readable font file wins even when it lacks the family: its first face is taken.
        if (auto located = locateInFile(setting, family)) {
            return located;
        }
        Log::write("font file " + setting + " is not a font; looking up " + std::string(family));
    } else if (auto named = locateFamily(config, setting, true)) {
        return named;
    } else {
        Log::write("no font file or family " + setting + "; looking up " + std::string(family));
    }
    // Reached when the setting led nowhere; still exact, so a missing default family yields
    // nothing rather than a lookalike.
    return locateFamily(config, family, true);
}

}  // namespace

std::vector<LocatedFont> locateFonts(const FontFiles& files) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    std::optional<Located> cjk = locate(config, files.cjk, kCjkFamily);
    if (!cjk) {
        Log::write("no Noto Sans CJK SC font found; Chinese text falls back to sans-serif");
        // Not exact here: an odd-looking font is accepted over having none for this role.
        cjk = locateFamily(config, "sans-serif", false);
    }
    const std::optional<Located> symbol = locate(config, files.symbol, kSymbolFamily);
    const std::optional<Located> emoji = locate(config, files.emoji, kEmojiFamily);
    FcConfigDestroy(config);

    // This order becomes the order of the returned list, in which glyphs are looked for.
    const std::pair<const std::optional<Located>*, std::string_view> wanted[] = {
        {&cjk, kCjkFamily}, {&symbol, kSymbolFamily}, {&emoji, kEmojiFamily}};
    std::vector<LocatedFont> fonts;
    for (const auto& [located, family] : wanted) {
        if (!*located) {
            Log::write("no " + std::string(family) + " font found");
            continue;
        }
        // The family stored is the role's default, even when a setting or the sans-serif fallback
        // supplied a different font.
        fonts.push_back(
            {(*located)->file, (*located)->index, (*located)->fixedPixels, std::string(family)});
    }
    return fonts;
}
