/*
 * Stretches its object along an axis by the ratio of the screen's aspect to the design's. start()
 * works out both aspects and update() applies them, so start() has to run first.
 */
#include "ui/AutoScale.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/widgets/Label.h"

AutoScale::AutoScale(std::function<Vec2()> screenSize) : screenSize_(std::move(screenSize)) {}

void AutoScale::start() {
    const Vec2 screen = screenSize_();
    // The screen height must not be zero here.
    screenAspect = screen.x / screen.y;
    designAspect = gameWidth / gameHeight;
}

void AutoScale::update() {
    const Vec2 was = object().scale();
    Vec2 scale = was;
    if (canScaleX) {
        // The ratio replaces the old scale rather than multiplying it, so repeated updates settle:
        // a screen aspect of 2.0 over a design aspect of 1.6 gives 1.25 every time.
        scale = {screenAspect / designAspect, was.y};
    }
    if (canScaleY) {
        scale = {was.x, screenAspect / designAspect};
    }
    // Setting a scale marks the screen for redrawing; doing it every frame would keep
    // an idle screen drawing at full rate.
    if (scale.x != was.x || scale.y != was.y) {
        object().setScale(scale);
    }
}

void AutoScale::printScreen() {
    const Vec2 screen = screenSize_();
    const std::string line = "width:" + std::to_string(static_cast<int>(screen.x)) +
                             ",height:" + std::to_string(static_cast<int>(screen.y));
    // The label is optional; the line reaches the log either way.
    if (Object* debug = object().world()->root().find("DebugText")) {
        if (auto* label = debug->getComponent<Label>()) {
            label->setText(line);
        }
    }
    Log::write(line);
}
