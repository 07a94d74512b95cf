#include "engine/scene/LoadOperation.h"

LoadOperation::LoadOperation(std::unique_ptr<World> world, std::unique_ptr<ScreenBuilder> builder)
    : world_(std::move(world)), builder_(std::move(builder)) {}

float LoadOperation::progress() const {
    if (done_) {
        return 1.0f;
    }
    // Exactly 0.9 once built: 0.9f * 3 / 3 rounds to just below it, and a loading screen
    // waiting for 0.9 would then wait for ever.
    if (built()) {
        return 0.9f;
    }
    const std::size_t steps = builder_->stepCount();
    return 0.9f * static_cast<float>(nextStep_) / static_cast<float>(steps);
}

void LoadOperation::buildNextStep() {
    if (!built()) {
        builder_->buildStep(nextStep_, *world_);
        ++nextStep_;
    }
}
