#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// The areas a frame draws again, merged: overlapping or close areas become one, a few
// rects at most, and the whole output once they cover most of it (one big draw is then
// cheaper than many clipped ones).
class DirtyRects {
public:
    static constexpr std::size_t kMostRects = 8;
    // Two areas merge when their bounding box wastes no more than this many pixels.
    static constexpr std::int64_t kMergeSlack = 64 * 64;
    // Past this share of the output, the whole output is drawn.
    static constexpr double kWholeShare = 0.5;

    static std::vector<SDL_Rect> merge(std::vector<SDL_Rect> areas, const SDL_Rect& output);
    static std::int64_t area(const SDL_Rect& rect) {
        return static_cast<std::int64_t>(rect.w) * rect.h;
    }
};
