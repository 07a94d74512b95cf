#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

// Lets a simulated platform service raise its events in the frame's update step, on the
// frame thread, as a real service's callbacks are delivered. It runs on real seconds: a
// service does not slow down or stop with the game's time scale.
class ServicePump : public Component {
public:
    explicit ServicePump(std::function<void(double realSeconds)> step) : step_(std::move(step)) {}

protected:
    void update() override { step_(object().world()->time().unscaledDeltaTime); }

private:
    std::function<void(double)> step_;
};
