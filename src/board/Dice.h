#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Hook.h"
#include "engine/scene/Component.h"

class Button;
class HeroRecord;
class Image;
class Rng;

// The dice on its button. The face the image shows is the roll's state: the number is
// the face picture's position in `faces`, plus one. The dice owns the steps of its roll
// and its button's hold: the walk takes the steps, the event engine releases the button.
class Dice : public Component {
public:
    Dice(Rng& rng, HeroRecord& record, Button& button, std::vector<std::string> faces);

    // Raised when a roll settles, its steps ready to walk.
    Hook<> onStep;

    // The number the shown face reads; 0 for a picture that is not a face.
    std::int32_t face() const;
    // A zero-based position: n shows the face that reads n + 1.
    void showFaceAt(std::int32_t n);
    const std::vector<std::string>& faces() const { return faces_; }

    // The steps of the settled roll that the walk has not taken yet.
    std::int32_t stepsLeft() const { return steps_; }
    void takeStep();

    // Spends one energy and rolls, whatever the energy.
    void roll();
    // The next roll comes up `steps` (above six it walks that far on the sixth face); 0
    // leaves it to chance. It holds for one roll.
    void forceNextRoll(std::int32_t steps);
    std::int32_t forcedRoll() const { return fixStep_; }
    // The developer's roll: held at once, and `steps` whatever the energy.
    void rollForced(std::int32_t steps);
    // The dice button's click: with no energy left it is refused; otherwise the button
    // is held until the event engine releases it.
    void press();
    // A press as the player's: refused, and said why, while the dice is held or covered.
    // Returns whether it rolled or tried to.
    bool pressButton();

    // Free for a roll: nothing holds the button.
    bool ready() const;
    // A walk or an event is on: no second roll until release.
    void hold();
    void release();
    // Off while the hero is dead: the dice takes no press at all, held or not.
    bool switchedOn() const;
    void switchOn(bool on);
    // The button itself, for those who press it as the player would.
    Button& button() const { return button_; }

protected:
    void start() override;
    // With no energy left the dice looks off, though a press still says why.
    void update() override;

private:
    void faceStep();
    void settle();

    void showEnergyLook(bool hasEnergy);

    Image* image = nullptr;
    Rng& rng_;
    HeroRecord& record_;
    Button& button_;
    std::vector<std::string> faces_;
    std::int32_t steps_ = 0;
    std::int32_t fixStep_ = 0;
    Color faceTint_;
    std::uint64_t energyVersion_ = 0;
    bool lookedOff_ = false;
};
