#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// The drawing calls of one frame as they reach SDL, kept so that the next frame can tell
// which pixels it has to draw again: a pixel changes only where the calls covering it
// change, appear, vanish or change order.
class DrawList {
public:
    struct Op {
        enum class Kind : std::uint8_t { Fill, Copy };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{255, 255, 255, 255};  // a fill's colour; a copy's colour and alpha mod
        int rectCount = 1;                    // fills: up to four rects at once (an outline)
        SDL_FRect rects[4]{};                 // a copy's target is rects[0]
        SDL_Texture* texture = nullptr;
        // Which picture, or which build of a text texture: a texture made again may come
        // back at the address of the one it replaced.
        std::uint64_t textureId = 0;
        SDL_Rect source{0, 0, 0, 0};
        SDL_Rect clip{0, 0, 0, 0};    // the clip in force, the whole output when none
        SDL_Rect bounds{0, 0, 0, 0};  // every pixel the op can touch, within clip

        bool sameDrawing(const Op& other) const;
        std::uint64_t hash() const;
    };

    void clear() { ops_.clear(); }
    // Works out the op's bounds from its rects and clip.
    void add(Op op);
    const std::vector<Op>& ops() const { return ops_; }

    // Every area whose pixels may differ between a frame drawn by `before` and one drawn
    // by `after` (on the same output), unmerged.
    static std::vector<SDL_Rect> changedAreas(const DrawList& before, const DrawList& after);

private:
    std::vector<Op> ops_;
};
