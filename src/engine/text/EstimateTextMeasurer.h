#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/TextMeasurer.h"
#include "engine/text/TextStyle.h"

// Text sizes without fonts, for headless runs: Chinese and other full-width characters
// one font size wide, ASCII a little over half, laid out by the same rules as the
// window's text so wrapping and automatic heights come out alike.
class EstimateTextMeasurer : public TextMeasurer {
public:
    Vec2 measure(std::string_view richText, const TextStyle& style, float wrapWidth) const override;

    // Past this many texts the sizes kept are dropped and kept anew.
    static constexpr std::size_t kMostTextsKept = 4096;

private:
    // The same few texts (a story, a floating delta, a label's number) are measured again
    // and again; a size depends on nothing but the text, its style and the width.
    struct Measured {
        TextStyle style;
        float wrapWidth = 0;
        Vec2 size;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    mutable std::unordered_map<std::string, std::vector<Measured>, TextHash, std::equal_to<>>
        measured_;
};
