#pragma once

#include "engine/scene/Component.h"
#include "engine/base/Hook.h"

class Button;
class Object;
class Store;

// What every way back from death does: the death panel goes, the death time is forgotten,
// the event that killed the hero ends (`onRevive`, wired to the event engine's `closeEvent`)
// and the dice button works again. A death restored at start switches the dice button's
// component off; without switching it back on here the hero could not roll until the
// game was restarted.
class Revival : public Component {
public:
    explicit Revival(Store& store) : store_(store) {}

    Object* deathPanel = nullptr;
    Button* dice_btn = nullptr;
    Hook<> onRevive;

    void revive();
    void switchDice(bool on);

private:
    Store& store_;
};
