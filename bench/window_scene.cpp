// The game in its window, held in one scene for bench/window_cpu.sh:
//   wait     the board waits for input while its clock ticks
//   walk     the game walks as a player leaves it: auto-roll on, each choice answered
//   message  one floating message after another rises
// Prints "ready" once the scene runs. Usage: window_scene SCENE STORE_FILE
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/RunOptions.h"
#include "app/WindowRun.h"
#include "board/AutoRoll.h"
#include "board/Dice.h"
#include "engine/scene/World.h"
#include "engine/widgets/Button.h"
#include "events/EventEngine.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "shell/GameApp.h"
#include "shell/TablesAtStart.h"

namespace {

// A battle outcome of 2 or more wins every battle: a death would hold the board still.
constexpr int kWinEveryBattle = 2;

Dice* diceOnScreen(GameApp& app) {
    World* shown = app.screens().current();
    if (shown == nullptr || shown->name() != "game") {
        return nullptr;
    }
    return shown->root().findComponent<Dice>();
}

// The game's own auto-roll presses the dice; this answers what the game asks (the first
// choice shown) and tops the energy up, since a measurement lasts longer than a full bar.
// The pointers are found once, so the frames measured are the game's alone.
class Walker {
public:
    explicit Walker(World& world) : world_(&world) {
        autoRoll_ = world.root().findComponent<AutoRoll>();
        if (EventEngine* events = world.root().findComponent<EventEngine>()) {
            events->setForcedBattleOutcome(kWinEveryBattle);
        }
    }

    bool on(const World& world) const { return world_ == &world; }

    void step(HeroRecord& record) {
        if (autoRoll_ == nullptr) {
            return;
        }
        if (record.energy() < kEnergyFloor) {
            record.setEnergy(record.energyCap());
        }
        if (!autoRoll_->on()) {
            autoRoll_->setOn(true);
        }
        for (Button* choice : autoRoll_->choices()) {
            if (choice->object().activeInHierarchy() && choice->interactable()) {
                choice->press();
                return;
            }
        }
    }

private:
    static constexpr int kEnergyFloor = 5;

    World* world_;
    AutoRoll* autoRoll_ = nullptr;
};

void keepAMessageRising() {
    if (FloatingMessages::instance == nullptr || FloatingMessages::instance->object().destroyed()) {
        FloatingMessages::show("获得金币<color=#f9ee39>120</color>");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view scene = argc > 1 ? argv[1] : "";
    if (argc < 3 || (scene != "wait" && scene != "walk" && scene != "message")) {
        std::fprintf(stderr, "usage: window_scene wait|walk|message STORE_FILE\n");
        return 2;
    }
    RunOptions options;
    options.store = argv[2];
    bool ready = false;
    std::unique_ptr<Walker> walker;
    const TableLoader loadTables = [] {
        return TablesAtStart::load(TablesAtStart::dataDir(), TablesAtStart::iconsDir(), std::cerr);
    };
    return runWindow(options, loadTables, [&](GameApp& app) {
        Dice* dice = diceOnScreen(app);
        HeroRecord* record =
            dice != nullptr ? app.screens().current()->root().findComponent<HeroRecord>() : nullptr;
        if (record == nullptr || !record->started()) {
            return;
        }
        if (!ready) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
        if (scene == "walk") {
            World& world = *app.screens().current();
            if (!walker || !walker->on(world)) {
                walker = std::make_unique<Walker>(world);
            }
            walker->step(*record);
        } else if (scene == "message") {
            keepAMessageRising();
        }
    });
}
