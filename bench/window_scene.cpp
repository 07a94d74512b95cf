// The game in its window, held in one scene for bench/window_cpu.sh:
//   wait     the board waits for input while its clock ticks
//   walk     the hero walks round the board without end
//   message  one floating message after another rises
// Prints "ready" once the scene runs. Usage: window_scene SCENE STORE_FILE
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "app/RunOptions.h"
#include "app/WindowRun.h"
#include "board/Dice.h"
#include "events/EventEngine.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "engine/widgets/Button.h"
#include "engine/scene/World.h"
#include "shell/GameApp.h"
#include "shell/TablesAtStart.h"

namespace {

// Far more squares than a measurement lasts: half a second each.
constexpr int kEndlessWalk = 100000;

Dice* diceOnScreen(GameApp& app) {
    World* shown = app.screens().current();
    if (shown == nullptr || shown->name() != "game") {
        return nullptr;
    }
    return shown->root().findComponent<Dice>();
}

void keepWalking(Dice& dice) {
    if (dice.dice_btn == nullptr || !dice.dice_btn->interactable()) {
        return;
    }
    dice.fixStep = kEndlessWalk;
    dice.dice_btn->setInteractable(false);
    dice.roll();
}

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
    const TableLoader loadTables = [] {
        return TablesAtStart::load(TablesAtStart::dataDir(), TablesAtStart::iconsDir(), std::cerr);
    };
    return runWindow(options, loadTables, [&](GameApp& app) {
        Dice* dice = diceOnScreen(app);
        if (dice == nullptr || HeroRecord::instance == nullptr) {
            return;
        }
        if (!ready) {
            ready = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
        if (scene == "walk") {
            keepWalking(*dice);
        } else if (scene == "message") {
            keepAMessageRising();
        }
    });
}
