#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Object.h"

class Modal;

// Small builders the screen code shares, so every panel gets the same look.
class UiFactory {
public:
    // The screens' design size, which panels over the whole screen span.
    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 640;
    // A box of that size in the middle of the design space.
    static constexpr Rect centred(float width, float height) {
        return {(kDesignWidth - width) / 2, (kDesignHeight - height) / 2, width, height};
    }
    static constexpr Color kPanel{28, 34, 52, 255};
    static constexpr Color kBackdrop{0, 0, 0, 150};
    static constexpr Color kPanelBorder{200, 170, 100, 255};
    static constexpr Color kText{236, 232, 220, 255};
    static constexpr Color kDimText{170, 170, 180, 255};
    // Icons on the panels and the menu: white art tinted a pale gold.
    static constexpr Color kIcon{236, 222, 190, 255};

    static Object& makeObject(Object& parent, std::string name, Rect rect);
    static Label& makeLabel(Object& parent, std::string name, Rect rect, std::string text,
                            TextStyle style = {});
    // A button whose caption label is a child named "<name>_label".
    static Button& makeButton(Object& parent, std::string name, Rect rect, std::string caption,
                              float fontSize = 18);
    // A panel with a backdrop image that swallows presses.
    static Object& makePanel(Object& parent, std::string name, Rect rect, Color color = kPanel);
    // A modal panel: a dimmed backdrop over the whole screen (named `name`, hidden until
    // opened) that takes every key and press, with an opaque box "<name>_box" at `box`
    // and a centred title "<name>_title" along its top.
    struct ModalPanel {
        Object& panel;
        Object& box;
        Modal& modal;
    };
    static ModalPanel makeModalPanel(Object& parent, const std::string& name, Rect box,
                                     std::string title);
    static TextStyle style(float fontSize, Color color = kText, TextAlign align = TextAlign::Left);
};
