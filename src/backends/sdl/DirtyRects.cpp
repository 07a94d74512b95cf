#include "backends/sdl/DirtyRects.h"

#include <limits>

namespace {

std::int64_t waste(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    SDL_UnionRect(&a, &b, &both);
    return DirtyRects::area(both) - DirtyRects::area(a) - DirtyRects::area(b);
}

}  // namespace

std::vector<SDL_Rect> DirtyRects::merge(std::vector<SDL_Rect> areas, const SDL_Rect& output) {
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& area : areas) {
        SDL_Rect inside{};
        if (SDL_IntersectRect(&area, &output, &inside)) {
            rects.push_back(inside);
        }
    }
    // Pairwise merging costs the square of the count: a frame changing that much (a new
    // screen) is drawn as one box.
    if (rects.size() > 4 * kMostRects) {
        for (std::size_t i = 1; i < rects.size(); ++i) {
            SDL_UnionRect(&rects[0], &rects[i], &rects[0]);
        }
        rects.erase(rects.begin() + 1, rects.end());
    }
    // Merge the cheapest pair while it is cheap or while there are too many.
    while (rects.size() > 1) {
        std::size_t bestA = 0;
        std::size_t bestB = 0;
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const std::int64_t cost = waste(rects[a], rects[b]);
                if (cost < best) {
                    best = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        if (best > kMergeSlack && rects.size() <= kMostRects) {
            break;
        }
        SDL_UnionRect(&rects[bestA], &rects[bestB], &rects[bestA]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    std::int64_t covered = 0;
    for (const SDL_Rect& rect : rects) {
        covered += area(rect);
    }
    if (covered > static_cast<std::int64_t>(kWholeShare * static_cast<double>(area(output)))) {
        return {output};
    }
    return rects;
}
