#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "save/StoreKeys.h"

class Button;
class DiceManage;
class Store;
class UISeter;

// The auto-roll switch beside the dice: while on, it presses the dice whenever the dice
// can be pressed and no choice or panel is open. It switches itself off when the energy
// runs out, when an event offers a choice, or when pressed again. Kept in the save.
class AutoRoll : public Component {
public:
    static constexpr std::string_view kKey = storekeys::kAutoRoll;
    static constexpr std::string_view kOnCaption = "自动：开";
    static constexpr std::string_view kOffCaption = "自动：关";

    explicit AutoRoll(Store& store) : store_(store) {}

    DiceManage* dice = nullptr;
    UISeter* record = nullptr;
    // The event's choice buttons; any of them shown switches auto-roll off.
    std::vector<Button*> choices;
    Button* toggle_btn = nullptr;

    bool on() const;
    void setOn(bool on);
    void toggle() { setOn(!on()); }

protected:
    void start() override;
    void update() override;

private:
    bool choiceOpen() const;
    void showState();

    Store& store_;
};
