#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

// Stretches its object by the ratio of the screen's aspect to the design's aspect.
class AutoScale : public Component {
public:
    // The screen size in pixels, asked when the scaler starts and by printScreen.
    explicit AutoScale(std::function<Vec2()> screenSize);

    bool canScaleX = false;
    float gameWidth = 960;
    bool canScaleY = false;
    float gameHeight = 640;
    float screenAspect = 0;
    float designAspect = 0;

    // Shows "width:W,height:H" in the screen's "DebugText" label and in the log.
    void printScreen();

protected:
    void start() override;
    void update() override;

private:
    std::function<Vec2()> screenSize_;
};
