#pragma once

#include "engine/base/Geometry.h"

// The look every panel shares: colours, fonts, the modal box's metrics and the close
// button. A panel keeps only what is its own (its box size, its list's rows).
struct Theme {
    // The screens' design size, which panels over the whole screen span.
    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 640;

    static constexpr Color kPanel{28, 34, 52, 255};
    static constexpr Color kBackdrop{0, 0, 0, 150};
    static constexpr Color kPanelBorder{200, 170, 100, 255};
    static constexpr Color kText{236, 232, 220, 255};
    static constexpr Color kDimText{170, 170, 180, 255};
    // Icons on the panels and the menu: white art tinted a pale gold.
    static constexpr Color kIcon{236, 222, 190, 255};
    // A question that cannot be undone sits on a dark red box.
    static constexpr Color kDangerPanel{60, 28, 36, 255};
    // What is ready or counts down to being ready, diamonds, and gold or a price in it.
    static constexpr Color kReady{150, 235, 160, 255};
    static constexpr Color kDiamond{140, 220, 255, 255};
    static constexpr Color kGold{250, 220, 110, 255};

    // A modal box's title runs along its top.
    static constexpr float kTitleTop = 12;
    static constexpr float kTitleHeight = 36;

    // Type sizes, largest first. A panel's title; a heading inside it (a card's name, a
    // box's one big button); a line of text standing alone (a count, a caption); the
    // body of a card or list; a hint under it. A figure is the one number a panel is
    // about (the death countdown).
    static constexpr float kFigureFont = 36;
    static constexpr float kTitleFont = 24;
    static constexpr float kHeadingFont = 20;
    static constexpr float kTextFont = 18;
    static constexpr float kButtonFont = 18;
    static constexpr float kBodyFont = 16;
    static constexpr float kSmallFont = 14;

    // Inside a box: the gap to its edges, and the size of a button in its footer.
    static constexpr float kMargin = 20;
    static constexpr float kButtonWidth = 160;
    static constexpr float kButtonHeight = 44;

    static constexpr const char* kCloseCaption = "关闭";
};
