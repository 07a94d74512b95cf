#include "backends/sdl/DesignViewport.h"

#include <algorithm>

DesignViewport DesignViewport::fit(int pixelWidth, int pixelHeight) {
    DesignViewport viewport;
    const float width = static_cast<float>(std::max(pixelWidth, 1));
    const float height = static_cast<float>(std::max(pixelHeight, 1));
    viewport.scale_ = std::min(width / kDesignWidth, height / kDesignHeight);
    viewport.offset_ = {(width - kDesignWidth * viewport.scale_) / 2,
                        (height - kDesignHeight * viewport.scale_) / 2};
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
