#pragma once

#include <string>
#include <vector>

// Font files from the settings, one per role; an empty entry is looked up by family.
struct FontFiles {
    std::string cjk;
    std::string symbol;
    std::string emoji;
};

// One face the game draws with: the file, the face within it, a bitmap font's only size
// (0 when it scales) and the family it stands for.
struct LocatedFont {
    std::string file;
    int index = 0;
    float fixedPixels = 0;
    std::string family;
};

// The faces to draw with, in the order a glyph is looked for: the CJK font, then the
// symbol and emoji fonts. A font that cannot be found is logged and left out. The desktop
// asks fontconfig; the browser has only the files it was given.
std::vector<LocatedFont> locateFonts(const FontFiles& files);
