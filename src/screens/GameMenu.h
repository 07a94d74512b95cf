#pragma once

#include <string>

class Button;
class Object;

// The game screen's menu: one strip of icon buttons with captions, left to right, each
// opening a panel. Its buttons are named after their panels ("missions_but").
class GameMenu {
public:
    static constexpr float kEntryWidth = 54;
    static constexpr float kEntryGap = 2;

    explicit GameMenu(Object& strip) : strip_(strip) {}

    // The caption is the button's first label, so a script can press it by its text. The
    // icon is the picture "menu/<name>" (assets/icons.txt).
    Button& addEntry(const std::string& name, std::string caption);

private:
    Object& strip_;
    int entries_ = 0;
};
