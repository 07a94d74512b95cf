#pragma once

#include <string>

#include "engine/base/Hook.h"
#include "engine/scene/Component.h"

class Dice;
class Object;
class Store;

// What every way back from death does: the death panel goes, the death time is forgotten,
// the event that killed the hero ends (`onRevive`, wired to the event engine's `closeEvent`)
// and the dice button works again. A death restored at start switches the dice button's
// component off; without switching it back on here the hero could not roll until the
// game was restarted. Every way back says how the hero came back, in a message the
// player has time to read and in the story (`onTold`, wired to the story), since a panel
// closing by itself tells nothing.
class Revival : public Component {
public:
    explicit Revival(Store& store) : store_(store) {}

    Object* deathPanel = nullptr;
    Dice* dice = nullptr;
    Hook<> onRevive;
    Hook<const std::string&> onTold;

    // `how` is what the player is told ("复活消耗钻石1点").
    void revive(const std::string& how);
    void switchDice(bool on);

private:
    Store& store_;
};
