#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Dice.h"
#include "board/Square.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "events/EventEngine.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "support/Harness.h"
#include "support/TestGame.h"
#include "time/NetworkClock.h"
#include "ui/ScreenRegistry.h"

// The whole game screen, built by its own code on a running headless world, with a
// device clock and a network clock set by hand. The network clock is unset until
// setClock, which raises its first-answer hook as a reply would.
class GameWorld : public TestGameFixture {
public:
    // 08:00 on both clocks: the device's local time and the network time share one scale.
    static DateTime start() { return DateTime(2027, 1, 5, 8, 0, 0); }

    explicit GameWorld(std::unique_ptr<Store> store = Store::inMemory(), std::uint64_t seed = 1)
        : TestGameFixture({.store = std::move(store),
                           .seed = seed,
                           .deviceTime = start().withKind(DateTimeKind::Local),
                           .utcOffsetSeconds = 8 * 3600}) {
        game_.buildScreen();
        harness.frames(2);
        record = harness.root().findComponent<HeroRecord>();
        control = harness.root().findComponent<EventEngine>();
        clock = harness.root().findComponent<NetworkClock>();
        dice = harness.root().findComponent<Dice>();
        // The registry configures the messages when it wakes, which on a world that is
        // already running happens before the screen code has filled it in.
        const ScreenRegistry* registry = ScreenRegistry::find();
        FloatingMessages::configure(registry->standardMessage, registry->messageParent);
    }

    Store& store() { return harness.store(); }
    Object& object(const std::string& name) { return *harness.root().find(name); }
    Button& button(const std::string& name) { return *object(name).getComponent<Button>(); }
    std::string text(const std::string& name) { return object(name).getComponent<Label>()->text(); }
    bool shown(const std::string& name) { return object(name).active(); }
    std::string story() const { return control->storyLabel().text(); }

    void setClock(const DateTime& time) {
        const bool first = !clock->ready();
        clock->setTime(time);
        if (first) {
            clock->onReady.raise();
        }
    }
    // Both clocks move on by `seconds`, then one frame runs.
    void pass(double seconds) {
        deviceClock.advance(seconds);
        clock->setTime(clock->time.addSeconds(seconds));
        harness.frame();
    }
    void key(Key pressed) { harness.frame(1.0 / 60, {{InputEvent::Kind::KeyDown, {}, pressed}}); }

    // A lost fight on the first monster square: dispatch runs with the defeat text that
    // the battle handler would have chosen.
    void loseAFight(const std::string& defeatText =
                        "你遭遇了小怪恶狼，战斗开始{换行}你苦战到最后一刻，最终还是被打败了"
                        "{换行}{处理死亡}") {
        control->addHandler("eventBattle",
                            [this, defeatText] { control->setStoryText(defeatText); });
        control->setForcedEventRow(1);
        dice->hold();
        control->onArrival(square("副本"));
        control->setForcedEventRow(0);
    }
    Square& square(const std::string& type) {
        for (int i = 0; i <= Square::kSquareCount; ++i) {
            Object* found = harness.root().find(Square::objectName(i));
            Square* currentSquare = found != nullptr ? found->getComponent<Square>() : nullptr;
            if (currentSquare != nullptr && currentSquare->type() == type) {
                return *currentSquare;
            }
        }
        throw std::runtime_error("no square of type " + type);
    }

    // The texts of the floating messages shown so far and not yet gone.
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (const auto& message : object("msg_parent").children()) {
            if (const FloatingMessages* shownMessage = message->getComponent<FloatingMessages>()) {
                texts.push_back(shownMessage->text->text());
            }
        }
        return texts;
    }
    HeroRecord* record = nullptr;
    EventEngine* control = nullptr;
    NetworkClock* clock = nullptr;
    Dice* dice = nullptr;
};
