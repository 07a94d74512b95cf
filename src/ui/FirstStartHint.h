#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "save/StoreKeys.h"

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

class Button;
class Label;
class Object;
class Store;

// A short guided hint on the first start of a fresh save: the dice, the story, the menu,
// the energy, one box at a time beside what it explains, with 下一步 and 跳过. It takes no
// input of its own beyond its two buttons: the board under it plays on, keys go where
// they always go and presses outside the buttons pass through, so it never stands in
// the way of a player who would rather just play (or of a script). Shown once: the
// save remembers it from the moment it appears, through a new game too.
class FirstStartHint : public Component {
public:
    static constexpr std::string_view kKey = storekeys::kFirstStartHintShown;

    // A step's box is placed by the layout under the step's text's name; upright, where
    // the box stands elsewhere beside what it explains, its text (and its arrow) is the
    // upright one.
    struct Step {
        std::string_view textName;
        std::string_view uprightTextName;
    };
    static constexpr std::size_t kStepCount = 4;
    static const std::array<Step, kStepCount> kSteps;
    // Where the box stands at that step, in the layout in use.
    static Rect boxOf(std::size_t step);

    // Builds the hint under `parent` when this save has never started and never showed
    // it, and marks it shown; returns null otherwise.
    static FirstStartHint* buildIfFirstStart(Object& parent, Store& store);

    std::size_t step() const { return step_; }
    void next();
    void skip();

private:
    void showStep();

    Label* text_ = nullptr;
    Label* counter_ = nullptr;
    Button* next_ = nullptr;
    std::size_t step_ = 0;
};
