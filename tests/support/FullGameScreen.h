#pragma once

#include <memory>
#include <string>

#include "engine/audio/SilentAudio.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Object.h"
#include "engine/services/SimulatedAdsService.h"
#include "engine/services/SimulatedPurchaseService.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "game/GameScreen.h"
#include "support/Harness.h"

// The whole game screen, built by its own code on a running headless world. With the
// simulated ads and shop services it also has the video, shop and developer panels; with a
// save exchange, the settings' export and import.
class FullGameScreen {
public:
    // `measurer`, when given, measures the screen's text instead of the harness's fixed one.
    explicit FullGameScreen(std::unique_ptr<Store> store = Store::inMemory(),
                            bool withServices = false, SaveExchange* exchange = nullptr,
                            const TextMeasurer* measurer = nullptr)
        : harness(std::move(store), nullptr, measurer) {
        services_.saveExchange = exchange;
        if (withServices) {
            ads_ = std::make_unique<SimulatedAdsService>(harness.screens(),
                                                         SimulatedAdsService::Options{}, 1);
            purchases_ = std::make_unique<SimulatedPurchaseService>(harness.screens());
            services_.ads = ads_.get();
            services_.purchases = purchases_.get();
            services_.adsSettings = {"app", "video", "banner", "device", false};
        }
        GameScreen screen(services_);
        for (std::size_t step = 0; step < screen.stepCount(); ++step) {
            screen.buildStep(step, harness.world());
        }
        harness.frames(2);
    }

    // The name must exist, and for button() the object must carry a Button: neither result is
    // checked before it is used.
    Object& object(const std::string& name) { return *harness.root().find(name); }
    Button& button(const std::string& name) { return *object(name).getComponent<Button>(); }
    std::string energy() { return object("playtimes_txt").getComponent<Label>()->text(); }
    Vec2 centreOf(const std::string& name) {
        const Rect rect = object(name).worldRect();
        return {rect.x + rect.w / 2, rect.y + rect.h / 2};
    }
    void click(const std::string& name) {
        const Vec2 at = centreOf(name);
        // Press and release fall in one frame at the same point, so the target cannot move between
        // them.
        harness.frame(1.0 / 60,
                      {{InputEvent::Kind::PointerDown, at}, {InputEvent::Kind::PointerUp, at}});
    }
    void key(Key pressed) { harness.frame(1.0 / 60, {{InputEvent::Kind::KeyDown, {}, pressed}}); }

    ManualDeviceClock& deviceClock() { return clock_; }

    // Declared first because services_ takes its store and screens from it; the simulated
    // services, declared last, are destroyed before it.
    Harness harness;

private:
    Rng rng_{1};
    ManualDeviceClock clock_;
    SilentAudio audio_;
    GameServices services_{harness.store(), rng_,    clock_, harness.screens(),
                           audio_,          nullptr, "",     {}};
    std::unique_ptr<SimulatedAdsService> ads_;
    std::unique_ptr<SimulatedPurchaseService> purchases_;
};
