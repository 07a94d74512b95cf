#pragma once

#include "engine/base/Geometry.h"

// Where the design rectangle sits in a window: scaled uniformly to fit, the aspect ratio
// kept, centred between letterbox bars.
class DesignViewport {
public:
    static constexpr Vec2 kLandscapeDesign{960, 640};

    DesignViewport() = default;
    // For a window (or its drawable) of this many pixels.
    static DesignViewport fit(int pixelWidth, int pixelHeight, Vec2 design = kLandscapeDesign);

    float scale() const { return scale_; }
    Vec2 offset() const { return offset_; }
    Vec2 design() const { return design_; }

    Vec2 toPixels(Vec2 design) const;
    Rect toPixels(const Rect& design) const;
    Vec2 toDesign(Vec2 pixels) const;

private:
    float scale_ = 1;
    Vec2 offset_;
    Vec2 design_ = kLandscapeDesign;
};
