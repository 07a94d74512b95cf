/*
 * Turns marked-up text into styled spans in one left-to-right pass. Plain characters gather in a
 * pending buffer, while a stack of colours and a bold depth hold the current style. A recognised
 * tag first flushes the buffer into a span and then changes that style. Stripping the markup runs
 * the same parser and joins the span texts, so both agree on what counts as a tag.
 */
#include "engine/text/RichText.h"

#include <optional>

namespace {

enum class TagKind { OpenColor, CloseColor, OpenBold, CloseBold };

// The color is read only for OpenColor; the other kinds leave it value-initialised.
struct Tag {
    TagKind kind;
    Color color;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "rrggbb" or "rrggbbaa"; anything else is no colour.
std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so the six-digit form, which never writes the fourth channel, is
    // opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// body is what stands between "<" and ">".
std::optional<Tag> readTag(std::string_view body) {
    if (body == "b") {
        return Tag{TagKind::OpenBold, {}};
    }
    if (body == "/b") {
        return Tag{TagKind::CloseBold, {}};
    }
    if (body == "/color") {
        return Tag{TagKind::CloseColor, {}};
    }
    constexpr std::string_view kColorPrefix = "color=#";
    if (body.starts_with(kColorPrefix)) {
        if (const auto color = parseHexColor(body.substr(kColorPrefix.size()))) {
            return Tag{TagKind::OpenColor, *color};
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<RichSpan> RichText::parse(std::string_view richText, Color baseColor) {
    std::vector<RichSpan> spans;
    std::vector<Color> colors;  // the open colour tags, innermost last
    int boldDepth = 0;
    std::string pending;

    // Reads the style at the moment of the call, so it must run before a tag changes colors or
    // boldDepth; otherwise the text before the tag would take the style after it.
    const auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        const Color color = colors.empty() ? baseColor : colors.back();
        const bool bold = boldDepth > 0;
        // Tags with no text between them leave the style as it was: "a<b></b>b" gives one span
        // "ab".
        if (!spans.empty() && spans.back().color == color && spans.back().bold == bold) {
            spans.back().text += pending;
        } else {
            spans.push_back({pending, color, bold});
        }
        pending.clear();
    };
    // Applies the tag when it means something here; a closing tag with nothing to
    // close does not, and stays literal.
    const auto apply = [&](const Tag& tag) {
        switch (tag.kind) {
            case TagKind::OpenColor: {
                flush();
                Color color = tag.color;
                // Adding 127 rounds to nearest: 51 over a base alpha of 128 is 6528 / 255 = 25.6,
                // stored as 26. The factor is baseColor, not the enclosing tag's colour, so nested
                // alphas don't compound.
                color.a = static_cast<std::uint8_t>((color.a * baseColor.a + 127) / 255);
                colors.push_back(color);
                return true;
            }
            case TagKind::CloseColor:
                if (colors.empty()) {
                    return false;
                }
                flush();
                colors.pop_back();
                return true;
            case TagKind::OpenBold:
                flush();
                ++boldDepth;
                return true;
            case TagKind::CloseBold:
                if (boldDepth == 0) {
                    return false;
                }
                flush();
                --boldDepth;
                return true;
        }
        return false;
    };

    std::size_t i = 0;
    while (i < richText.size()) {
        if (richText[i] == '<') {
            const std::size_t close = richText.find('>', i + 1);
            if (close != std::string_view::npos) {
                const auto tag = readTag(richText.substr(i + 1, close - i - 1));
                if (tag && apply(*tag)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken as literal, so a tag starting inside a rejected one is still
        // found: "<<b>" yields "<" and then opens bold.
        pending += richText[i];
        ++i;
    }
    flush();
    return spans;
}

std::string RichText::plain(std::string_view richText) {
    std::string text;
    for (const RichSpan& span : parse(richText, Color{})) {
        text += span.text;
    }
    return text;
}
