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

    // What the switch reaches: the dice it presses, the record whose energy stops it, the
    // event's choice buttons (any of them shown pauses it) and its own button, whose
    // caption it keeps.
    struct Links {
        Store& store;
        Dice& dice;
        const HeroRecord& record;
        std::vector<Button*> choices;
        Button& toggleButton;
    };

    explicit AutoRoll(const Links& links);

    bool on() const;
    void setOn(bool on);
    void toggle() { setOn(!on()); }
    // On, but held back by a choice, a panel or a death.
    bool paused() const;
    const std::vector<Button*>& choices() const { return choices_; }

protected:
    void start() override;
    void update() override;

private:
    bool choiceOpen() const;
    void showState();

    Store& store_;
    Dice& dice_;
    const HeroRecord& record_;
    std::vector<Button*> choices_;
    Button& toggleButton_;
};
