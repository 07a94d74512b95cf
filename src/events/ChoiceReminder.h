#pragma once

#include <utility>
#include <vector>

#include <string_view>
#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

class Button;
class Label;

// Answers a press of the dice while a choice waits for the player: it says so and flashes
// the choice buttons' captions, so the press is not lost without a word.
class ChoiceReminder : public Component {
public:
    explicit ChoiceReminder(std::vector<Button*> choices) : choices_(std::move(choices)) {}

    // Does nothing unless a choice is shown; a flash already running is not restarted.
    void remind();
    bool flashing() const { return !flashed_.empty(); }

protected:
    // A flash cut short by a hidden host still leaves the captions as they were.
    void onDisable() override { restoreCaptions(); }

private:
    void showCaptions(bool highlighted);
    void restoreCaptions();

    std::vector<Button*> choices_;
    std::vector<std::pair<Label*, Color>> flashed_;
};
