#pragma once

#include <string>

#include "engine/scene/Input.h"

class Button;
class Hotkeys;
class Label;
class Object;

// The game screen's menu: a strip of icon buttons with captions, each opening a panel and
// placed in the strip by the layout (one row in landscape, two upright). Its buttons are
// named after their panels ("missions_but"). Each has a key and a tooltip that names it;
// the bubble "tooltip" and the keys' component live in the world, so they outlast this
// builder.
class GameMenu {
public:
    // A caption keeps this much room from each side of its button.
    static constexpr float kCaptionMargin = 3;

    // The bubble goes under `overlays`, which the screen raises above everything.
    GameMenu(Object& strip, Object& overlays);

    // The caption is the button's first label, so a script can press it by its text. The
    // icon is the picture "menu/<name>" (assets/icons.txt).
    Button& addEntry(const std::string& name, std::string caption, Key key, const std::string& tip);
    // Gives any button of the screen a key and a tooltip "tip（快捷键 K）".
    void bind(Button& button, Key key, const std::string& tip);
    // A key alone; its tooltip then names it in words of its own.
    void bindKey(Button& button, Key key);
    // A tooltip alone, for a button whose keys are the board's own (the dice).
    void explain(Button& button, std::string tip);

    static std::string tipWithKey(const std::string& tip, Key key);

private:
    Object& strip_;
    Label& bubbleText_;
    Hotkeys& hotkeys_;
};
