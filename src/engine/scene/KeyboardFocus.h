#pragma once

#include <vector>

#include "engine/scene/Input.h"

class Button;
class Object;
class Renderer;
class World;

// The button the keyboard (or a gamepad) acts on. Tab and Shift+Tab walk the buttons that
// can be pressed in reading order, the arrows step to the nearest one on their side, both
// wrapping round; Enter or space then press it. Only the buttons the input reaches take
// part: within the topmost modal panel while one is open. A press of the pointer ends the
// focus, so the keys go back to what they do without one.
class KeyboardFocus {
public:
    // Whether the key was the focus's: a move, or Enter or space on a focused button.
    bool handleKey(World& world, Key key);
    // The focused button while it can still be pressed; null otherwise.
    Button* focused(const World& world) const;
    void clear(World& world);
    // The object is going away.
    void forget(const Object& object);
    // Rings the focused button, over everything drawn before.
    void draw(const World& world, Renderer& renderer) const;

    // The buttons that can take the focus, in reading order: rows from the top, each from
    // the left. A button counts when it is shown, interactable, reached by the input and
    // its middle is inside every clip around it (not scrolled out of sight).
    static std::vector<Button*> candidates(const World& world);
    // Where a focus key moves from `from` (null: from nowhere) among `order`.
    static Button* step(const std::vector<Button*>& order, const Button* from, Key key);

private:
    Object* focused_ = nullptr;
};
