#pragma once

#include "engine/base/Geometry.h"

// Where the 960 x 640 design rectangle sits in a window: scaled uniformly to fit, the
// aspect ratio kept, centred between letterbox bars.
class DesignViewport {
public:
    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 640;

    DesignViewport() = default;
    // For a window (or its drawable) of this many pixels.
    static DesignViewport fit(int pixelWidth, int pixelHeight);

    float scale() const { return scale_; }
    Vec2 offset() const { return offset_; }

    Vec2 toPixels(Vec2 design) const;
    Rect toPixels(const Rect& design) const;
    Vec2 toDesign(Vec2 pixels) const;

private:
    float scale_ = 1;
    Vec2 offset_;
};
