#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "ui/Theme.h"

class Modal;

// Small builders the screen code shares, so every panel gets the same look.
class UiFactory {
public:
    // A box of that size in the middle of the design screen.
    static Rect centred(float width, float height);

    static Object& makeObject(Object& parent, std::string name, Rect rect);
    static Label& makeLabel(Object& parent, std::string name, Rect rect, std::string text,
                            TextStyle style = {});
    // A button whose caption label is a child named "<name>_label".
    static Button& makeButton(Object& parent, std::string name, Rect rect, std::string caption,
                              float fontSize = Theme::kButtonFont);
    // The theme's close button: it hides `panel`.
    static Button& makeCloseButton(Object& parent, std::string name, Rect rect, Object& panel,
                                   float fontSize = Theme::kButtonFont);
    // A panel with a backdrop image that swallows presses.
    static Object& makePanel(Object& parent, std::string name, Rect rect,
                             Color color = Theme::kPanel);
    // A modal panel: a dimmed backdrop over the whole screen (named `name`, hidden until
    // opened) that takes every key and press, with an opaque box "<name>_box" at `box`
    // and a centred title "<name>_title" along its top (none when `title` is empty).
    struct ModalPanel {
        Object& panel;
        Object& box;
        Modal& modal;
    };
    static ModalPanel makeModalPanel(Object& parent, const std::string& name, Rect box,
                                     std::string title, Color boxColor = Theme::kPanel);
    static TextStyle style(float fontSize, Color color = Theme::kText,
                           TextAlign align = TextAlign::Left);
};
