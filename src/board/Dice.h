#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Hook.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class Rng;

// The dice on its button. The face the image shows is the roll's state: the number is
// the face picture's position in `sprites`, plus one.
class Dice : public Component {
public:
    explicit Dice(Rng& rng) : rng_(rng) {}

    std::int32_t steps = 0;
    std::int32_t fixStep = 0;
    std::vector<std::string> sprites;
    Hook<> onStep;
    Button* diceButton = nullptr;

    std::int32_t numDice() const;
    // A zero-based position: writing n shows the face that reads n + 1.
    void setNumDice(std::int32_t n);

    // Spends one energy and rolls, whatever the energy.
    void roll();
    // The dice button's click: with no energy left it is refused; otherwise the button
    // stays non-interactive until the event engine gives it back.
    void press();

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
    Color faceTint_;
    std::uint64_t energyVersion_ = 0;
    bool lookedOff_ = false;
};
