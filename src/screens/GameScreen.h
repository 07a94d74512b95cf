#pragma once

#include <cstddef>

#include "platform/ScreenBuilder.h"
#include "screens/GameServices.h"

class Object;
class UISeter;
class UIContainer;
class Label;

// Builds the screen named "game": the hero's record along the top, the board's inner
// area, the message place, the registry and the settings panel.
class GameScreen : public ScreenBuilder {
public:
    explicit GameScreen(GameServices& services) : services_(services) {}

    static constexpr float kStatusBarHeight = 58;

    std::size_t stepCount() const override;
    void buildStep(std::size_t index, World& world) override;

private:
    void buildStatusBar(Object& root);
    void buildEquipment(Object& root);
    void buildRegistry(Object& root);
    void buildSettings(Object& root);
    void buildClocks(Object& root);

    GameServices& services_;
    UISeter* record_ = nullptr;
    Label* clockLabel_ = nullptr;
};
