#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Input.h"

class Button;

// The keys that press the menu's buttons from the board: a letter or function key per
// panel, shown in the button's tooltip. The digits stay the choices', space and enter
// the dice's. An open panel takes every key itself, so these act on the board only.
class Hotkeys : public Component {
public:
    void bind(Key key, Button& button);
    // Presses the button bound to key; false when none is, or it would not take a press.
    bool press(Key key);

private:
    struct Binding {
        Key key;
        Button* button;
    };
    std::vector<Binding> bindings_;
};
