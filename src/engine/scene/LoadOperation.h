#pragma once

#include <cstddef>
#include <memory>

#include "engine/scene/ScreenBuilder.h"
#include "engine/scene/World.h"

// A screen being built in the background. While the switch is held back a finished
// build reports 0.9; once allowed, the screen replaces the shown one at the next frame
// boundary and the operation reports 1.
class LoadOperation {
public:
    LoadOperation(std::unique_ptr<World> world, std::unique_ptr<ScreenBuilder> builder);

    float progress() const;
    bool built() const { return nextStep_ >= builder_->stepCount(); }
    bool isDone() const { return done_; }

    bool allowSceneActivation = false;

private:
    friend class Screens;

    void buildNextStep();

    std::unique_ptr<World> world_;
    std::unique_ptr<ScreenBuilder> builder_;
    std::size_t nextStep_ = 0;
    bool done_ = false;
};
