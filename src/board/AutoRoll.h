#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "save/StoreKeys.h"

class Button;
class Dice;
class Store;
class HeroRecord;

// The auto-roll switch beside the dice: while on, it presses the dice whenever the dice
// can be pressed. A choice, a panel or a death only pauses it; it goes on by itself once
// they are answered or closed. It switches itself off when the energy runs out or when
// pressed again. The caption shows which of the three it is. Every start begins with it
// off: a switch left on would roll before the player has seen the board, past whatever
// the last session left waiting.
class AutoRoll : public Component {
public:
    static constexpr std::string_view kKey = storekeys::kAutoRoll;

    explicit AutoRoll(Store& store) : store_(store) {}

    Dice* dice = nullptr;
    HeroRecord* record = nullptr;
    // The event's choice buttons; any of them shown pauses auto-roll.
    std::vector<Button*> choices;
    Button* toggleButton = nullptr;

    bool on() const;
    void setOn(bool on);
    void toggle() { setOn(!on()); }
    // On, but held back by a choice, a panel or a death.
    bool paused() const;

protected:
    void start() override;
    void update() override;

private:
    bool choiceOpen() const;
    void showState();

    Store& store_;
};
