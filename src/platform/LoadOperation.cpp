/*
 * Builds a world one step per call and reports how far it is, keeping the last tenth of the
 * progress back until done_ is set.
 */
#include "platform/LoadOperation.h"

LoadOperation::LoadOperation(std::unique_ptr<World> world, std::unique_ptr<ScreenBuilder> builder)
    : world_(std::move(world)), builder_(std::move(builder)) {}

float LoadOperation::progress() const {
    if (done_) {
        return 1.0f;
    }
    const std::size_t steps = builder_->stepCount();
    if (steps == 0) {
        return 0.9f;
    }
    // With 4 of 8 steps built this gives 0.45.
    return 0.9f * static_cast<float>(nextStep_) / static_cast<float>(steps);
}

void LoadOperation::buildNextStep() {
    if (!built()) {
        builder_->buildStep(nextStep_, *world_);
        ++nextStep_;
    }
}
