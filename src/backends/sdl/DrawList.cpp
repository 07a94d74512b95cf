#include "backends/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Antialiased and filtered edges may reach a pixel past the rect's own.
constexpr int kEdgePixels = 1;

SDL_Rect cover(const SDL_FRect& rect) {
    const int left = static_cast<int>(std::floor(rect.x)) - kEdgePixels;
    const int top = static_cast<int>(std::floor(rect.y)) - kEdgePixels;
    const int right = static_cast<int>(std::ceil(rect.x + rect.w)) + kEdgePixels;
    const int bottom = static_cast<int>(std::ceil(rect.y + rect.h)) + kEdgePixels;
    return {left, top, right - left, bottom - top};
}

void mix(std::uint64_t& hash, const void* data, std::size_t size) {
    // FNV-1a: plenty for telling a few hundred ops apart.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Positions in `sequence` of a longest strictly increasing subsequence.
std::vector<std::size_t> longestIncreasing(const std::vector<int>& sequence) {
    std::vector<std::size_t> tails;  // position of the smallest tail of each length
    std::vector<std::size_t> previous(sequence.size(), SIZE_MAX);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), sequence[i],
            [&](std::size_t position, int value) { return sequence[position] < value; });
        if (at != tails.begin()) {
            previous[i] = *(at - 1);
        }
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<std::size_t> result;
    for (std::size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = previous[i]) {
        result.push_back(i);
    }
    std::reverse(result.begin(), result.end());
    return result;
}

}  // namespace

bool DrawList::Op::sameDrawing(const Op& other) const {
    if (kind != other.kind || blend != other.blend || color.r != other.color.r ||
        color.g != other.color.g || color.b != other.color.b || color.a != other.color.a ||
        rectCount != other.rectCount || textureId != other.textureId ||
        !sameRect(source, other.source) || !sameRect(clip, other.clip)) {
        return false;
    }
    for (int i = 0; i < rectCount; ++i) {
        if (!sameRect(rects[i], other.rects[i])) {
            return false;
        }
    }
    return true;
}

std::uint64_t DrawList::Op::hash() const {
    std::uint64_t hash = 14695981039346656037ull;
    mix(hash, &kind, sizeof kind);
    mix(hash, &blend, sizeof blend);
    mix(hash, &color, sizeof color);
    mix(hash, &textureId, sizeof textureId);
    mix(hash, &clip, sizeof clip);
    mix(hash, &source, sizeof source);
    for (int i = 0; i < rectCount; ++i) {
        mix(hash, &rects[i], sizeof rects[i]);
    }
    return hash;
}

void DrawList::add(Op op) {
    SDL_Rect bounds = cover(op.rects[0]);
    for (int i = 1; i < op.rectCount; ++i) {
        const SDL_Rect more = cover(op.rects[i]);
        SDL_UnionRect(&bounds, &more, &bounds);
    }
    if (!SDL_IntersectRect(&bounds, &op.clip, &op.bounds)) {
        return;  // nothing of it can show
    }
    ops_.push_back(op);
}

// Ops of `after` are matched with equal ops of `before`. Matched ops that kept their
// order among themselves draw the same pixels; every other op, old or new, marks its
// bounds. So a pixel outside every marked area is covered by the same ops, in the same
// order, in both frames.
std::vector<SDL_Rect> DrawList::changedAreas(const DrawList& before, const DrawList& after) {
    std::unordered_map<std::uint64_t, std::vector<int>> unmatched;
    for (int i = static_cast<int>(before.ops_.size()); i-- > 0;) {
        unmatched[before.ops_[static_cast<std::size_t>(i)].hash()].push_back(i);
    }
    std::vector<int> matchOf(after.ops_.size(), -1);
    std::vector<bool> oldMatched(before.ops_.size(), false);
    for (std::size_t i = 0; i < after.ops_.size(); ++i) {
        const Op& op = after.ops_[i];
        const auto bucket = unmatched.find(op.hash());
        if (bucket == unmatched.end()) {
            continue;
        }
        // Earliest first: the bucket holds old positions in falling order.
        std::vector<int>& candidates = bucket->second;
        for (std::size_t c = candidates.size(); c-- > 0;) {
            if (before.ops_[static_cast<std::size_t>(candidates[c])].sameDrawing(op)) {
                matchOf[i] = candidates[c];
                oldMatched[static_cast<std::size_t>(candidates[c])] = true;
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(c));
                break;
            }
        }
    }

    std::vector<std::size_t> matchedNew;
    std::vector<int> oldPositions;
    for (std::size_t i = 0; i < after.ops_.size(); ++i) {
        if (matchOf[i] >= 0) {
            matchedNew.push_back(i);
            oldPositions.push_back(matchOf[i]);
        }
    }
    std::vector<bool> kept(after.ops_.size(), false);
    for (const std::size_t position : longestIncreasing(oldPositions)) {
        kept[matchedNew[position]] = true;
    }

    std::vector<SDL_Rect> areas;
    for (std::size_t i = 0; i < after.ops_.size(); ++i) {
        if (!kept[i]) {
            areas.push_back(after.ops_[i].bounds);
        }
    }
    for (std::size_t i = 0; i < before.ops_.size(); ++i) {
        if (!oldMatched[i]) {
            areas.push_back(before.ops_[i].bounds);
        }
    }
    return areas;
}
