#pragma once

#include <cstddef>

#include "engine/scene/ScreenBuilder.h"
#include "game/GameServices.h"

// The first screen: a title and a progress bar that creeps up while the game screen is
// built in the background.
class LoadingScreen : public ScreenBuilder {
public:
    explicit LoadingScreen(GameServices& services) : services_(services) {}

    std::size_t stepCount() const override { return 1; }
    void buildStep(std::size_t index, World& world) override;

private:
    GameServices& services_;
};
