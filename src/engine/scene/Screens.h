#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/GameTime.h"
#include "engine/scene/LoadOperation.h"
#include "engine/scene/ScreenBuilder.h"
#include "engine/scene/World.h"

class TextMeasurer;

// The screens of the game by name, the one shown, and one persistent world whose
// objects outlive screen changes. Switches happen only at a frame boundary.
class Screens {
public:
    using Factory = std::function<std::unique_ptr<ScreenBuilder>()>;

    Screens(GameTime& time, const TextMeasurer& measurer);
    ~Screens();

    void registerScreen(std::string name, Factory factory);

    // Builds the named screen at once and shows it from the next frame boundary.
    void show(std::string_view name);
    // Starts building the named screen, one step per frame, with the switch held back.
    LoadOperation& loadInBackground(std::string_view name);

    World* current() { return current_.get(); }
    const World* current() const { return current_.get(); }
    // A screen is being built or waits to be shown.
    bool building() const { return pendingShow_ != nullptr || loading_ != nullptr; }
    World& persistent() { return *persistent_; }
    // How many times the shown screen has changed.
    std::uint64_t switches() const { return switches_; }
    GameTime& time() { return time_; }

    // The frame's boundary step: builds a piece of a background load and carries out a
    // due switch. Returns true when the shown screen changed.
    bool atFrameBoundary();

private:
    std::unique_ptr<World> makeWorld(std::string_view name);
    std::unique_ptr<ScreenBuilder> makeBuilder(std::string_view name);
    void switchTo(std::unique_ptr<World> next);

    GameTime& time_;
    const TextMeasurer& measurer_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::unique_ptr<World> persistent_;
    std::unique_ptr<World> current_;
    std::unique_ptr<World> pendingShow_;
    std::unique_ptr<LoadOperation> loading_;
    std::uint64_t switches_ = 0;
};
