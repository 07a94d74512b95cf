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
    Revival(Store& store, Object& deathPanel, Dice& dice)
        : store_(store), deathPanel_(deathPanel), dice_(dice) {}

    Hook<> onRevive;
    Hook<const std::string&> onTold;

    // `how` is what the player is told ("复活消耗钻石1点").
    void revive(const std::string& how);
    void switchDice(bool on);
    Object& deathPanel() const { return deathPanel_; }

private:
    Store& store_;
    Object& deathPanel_;
    Dice& dice_;
};
