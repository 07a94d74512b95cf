/*
 * Fits a design rectangle into a window with one scale and a centring offset, which the
 * conversions then apply or undo.
 */
#include "backends/sdl/DesignViewport.h"

#include <algorithm>

DesignViewport DesignViewport::fit(int pixelWidth, int pixelHeight, Vec2 design) {
    DesignViewport viewport;
    // A zero or negative size counts as one pixel, so toDesign never divides by a zero scale from
    // it.
    const float width = static_cast<float>(std::max(pixelWidth, 1));
    const float height = static_cast<float>(std::max(pixelHeight, 1));
    viewport.design_ = design;
    // The tighter axis decides: 960x640 in 1920x1080 gives min(2, 1.6875), leaving bars of 150
    // pixels left and right.
    viewport.scale_ = std::min(width / design.x, height / design.y);
    viewport.offset_ = {(width - design.x * viewport.scale_) / 2,
                        (height - design.y * viewport.scale_) / 2};
    return viewport;
}

Vec2 DesignViewport::toPixels(Vec2 design) const {
    return {offset_.x + design.x * scale_, offset_.y + design.y * scale_};
}

Rect DesignViewport::toPixels(const Rect& design) const {
    const Vec2 origin = toPixels(Vec2{design.x, design.y});
    return {origin.x, origin.y, design.w * scale_, design.h * scale_};
}

Vec2 DesignViewport::toDesign(Vec2 pixels) const {
    return {(pixels.x - offset_.x) / scale_, (pixels.y - offset_.y) / scale_};
}
