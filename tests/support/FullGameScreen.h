#pragma once

#include <memory>
#include <string>

#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "support/Harness.h"
#include "support/TestGame.h"

// The whole game screen, built by its own code on a running headless world. With the
// simulated ads and shop services it also has the video, shop and developer panels; with a
// save exchange, the settings' export and import.
class FullGameScreen {
public:
    // `measurer`, when given, measures the screen's text instead of the harness's fixed one.
    explicit FullGameScreen(std::unique_ptr<Store> store = Store::inMemory(),
                            bool withServices = false, SaveExchange* exchange = nullptr,
                            const TextMeasurer* measurer = nullptr)
        : game_({.store = std::move(store),
                 .simulatedServices = withServices,
                 .saveExchange = exchange,
                 .measurer = measurer}) {
        game_.buildScreen();
        harness.frames(2);
    }

    Object& object(const std::string& name) { return *harness.root().find(name); }
    Button& button(const std::string& name) { return *object(name).getComponent<Button>(); }
    std::string energy() { return object("playtimes_txt").getComponent<Label>()->text(); }
    Vec2 centreOf(const std::string& name) {
        const Rect rect = object(name).worldRect();
        return {rect.x + rect.w / 2, rect.y + rect.h / 2};
    }
    void click(const std::string& name) {
        const Vec2 at = centreOf(name);
        harness.frame(1.0 / 60,
                      {{InputEvent::Kind::PointerDown, at}, {InputEvent::Kind::PointerUp, at}});
    }
    void key(Key pressed) { harness.frame(1.0 / 60, {{InputEvent::Kind::KeyDown, {}, pressed}}); }

    ManualDeviceClock& deviceClock() { return game_.deviceClock(); }
    // What the screen was built with, to build it again.
    GameServices& services() { return game_.services(); }

private:
    TestGame game_;

public:
    Harness& harness = game_.harness();
};
