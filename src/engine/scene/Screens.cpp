/*
 * Builds each screen as a World of its own and replaces the current one through switchTo. A direct
 * show runs all the build steps at once and parks the result in pendingShow_, while a background
 * load advances by one step per atFrameBoundary call until it is built and allowed to activate.
 */
#include "engine/scene/Screens.h"

#include <cassert>

#include "engine/base/Log.h"

Screens::Screens(GameTime& time, const TextMeasurer& measurer)
    : time_(time), measurer_(measurer), persistent_(makeWorld("persistent")) {
    persistent_->setRunning(true);
}

Screens::~Screens() {
    loading_.reset();
    pendingShow_.reset();
    current_.reset();
    persistent_.reset();
}

void Screens::registerScreen(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

std::unique_ptr<World> Screens::makeWorld(std::string_view name) {
    return std::make_unique<World>(std::string(name), time_, measurer_);
}

std::unique_ptr<ScreenBuilder> Screens::makeBuilder(std::string_view name) {
    auto it = factories_.find(name);
    assert(it != factories_.end() && "register the screen before showing it");
    return it->second();
}

void Screens::show(std::string_view name) {
    std::unique_ptr<World> world = makeWorld(name);
    std::unique_ptr<ScreenBuilder> builder = makeBuilder(name);
    for (std::size_t step = 0; step < builder->stepCount(); ++step) {
        builder->buildStep(step, *world);
    }
    // Showing a screen abandons a background load, so a reference from loadInBackground ends here.
    loading_.reset();
    // With no screen yet, the switch need not wait for the boundary.
    if (current_ == nullptr) {
        switchTo(std::move(world));
        return;
    }
    pendingShow_ = std::move(world);
}

LoadOperation& Screens::loadInBackground(std::string_view name) {
    loading_ = std::make_unique<LoadOperation>(makeWorld(name), makeBuilder(name));
    return *loading_;
}

bool Screens::atFrameBoundary() {
    if (pendingShow_ != nullptr) {
        switchTo(std::move(pendingShow_));
        return true;
    }
    if (loading_ == nullptr) {
        return false;
    }
    if (!loading_->built()) {
        // The last step also returns false, so the switch comes on a later call at the earliest.
        loading_->buildNextStep();
        return false;
    }
    if (!loading_->allowSceneActivation) {
        return false;
    }
    // The loading screen, and with it the operation's owner, goes away here.
    std::unique_ptr<LoadOperation> finished = std::move(loading_);
    // Set before switchTo, which destroys the old screen.
    finished->done_ = true;
    switchTo(std::move(finished->world_));
    return true;
}

void Screens::switchTo(std::unique_ptr<World> next) {
    if (current_ != nullptr) {
        current_->setRunning(false);
    }
    // The old world is stopped before this assignment destroys it, and the new one starts only
    // once current() returns it.
    current_ = std::move(next);
    ++switches_;
    Log::debug("screen: " + current_->name());
    current_->setRunning(true);
}
