/*
 * Builds the screens' objects in layers: makeObject places a child by a rectangle in its parent,
 * and labels, buttons and panels add components to what it returns. A modal panel stacks two
 * panels, a backdrop and a box, and puts the heading in the box.
 */
#include "ui/UiFactory.h"

#include "engine/scene/Modal.h"
#include "engine/text/Regex.h"
#include "ui/ScreenLayout.h"

namespace {
// A heading's icon stands before its centred title.
constexpr float kTitleIcon = 26;
constexpr float kTitleIconGap = 8;
}  // namespace

Object& UiFactory::makeObject(Object& parent, std::string name, Rect rect) {
    Object& object = parent.addChild(std::move(name));
    object.setPosition({rect.x, rect.y});
    object.setSize({rect.w, rect.h});
    return object;
}

Label& UiFactory::makeLabel(Object& parent, std::string name, Rect rect, std::string text,
                            TextStyle style) {
    return makeObject(parent, std::move(name), rect).addComponent<Label>(std::move(text), style);
}

Button& UiFactory::makeButton(Object& parent, std::string name, Rect rect, std::string caption,
                              float fontSize) {
    // The name is copied here, not moved, because the label's name below is still built from it.
    Object& object = makeObject(parent, name, rect);
    Button& button = object.addComponent<Button>();
    makeLabel(object, name + "_label", {0, 0, rect.w, rect.h}, std::move(caption),
              style(fontSize, Theme::kText, TextAlign::Center));
    return button;
}

Button& UiFactory::makeCloseButton(Object& parent, std::string name, Rect rect, Object& panel,
                                   float fontSize) {
    Button& close = makeButton(parent, std::move(name), rect, Theme::kCloseCaption, fontSize);
    // The handler keeps this pointer, so the panel must live as long as the button can be pressed.
    Object* hidden = &panel;
    close.onClick.add([hidden] { hidden->setActive(false); });
    return close;
}

Object& UiFactory::makePanel(Object& parent, std::string name, Rect rect, Color color) {
    Object& panel = makeObject(parent, std::move(name), rect);
    panel.addComponent<Image>("", color).setBlocksPointer(true);
    return panel;
}

UiFactory::ModalPanel UiFactory::makeModalPanel(Object& parent, const std::string& name, Rect box,
                                                std::string title, Color boxColor) {
    Object& panel = makePanel(parent, name, ScreenLayout::wholeScreen(), Theme::kBackdrop);
    panel.setActive(false);
    Modal& modal = panel.addComponent<Modal>();
    Object& boxObject = makePanel(panel, name + "_box", box, boxColor);
    if (!title.empty()) {
        // The heading's icon ("panel/<name>") stands before the centred title; titles are
        // Chinese, one font size wide a character.
        const float titleWidth = static_cast<float>(Regex::utf16Length(title)) * Theme::kTitleFont;
        // A title of three characters is 72 wide. In a box 400 wide it starts at 164, and the icon
        // at 164 - 26 - 8 = 130, with its top at 12 + (36 - 26) / 2 = 17.
        makeObject(
            boxObject, name + "_title_icon",
            {(box.w - titleWidth) / 2 - kTitleIcon - kTitleIconGap,
             Theme::kTitleTop + (Theme::kTitleHeight - kTitleIcon) / 2, kTitleIcon, kTitleIcon})
            .addComponent<Image>("panel/" + name, Theme::kIcon);
        // The title is moved only here, after its length has placed the icon.
        makeLabel(boxObject, name + "_title", {0, Theme::kTitleTop, box.w, Theme::kTitleHeight},
                  std::move(title), style(Theme::kTitleFont, Theme::kText, TextAlign::Center));
    }
    return {panel, boxObject, modal};
}

TextStyle UiFactory::style(float fontSize, Color color, TextAlign align) {
    TextStyle result;
    result.fontSize = fontSize;
    result.color = color;
    result.align = align;
    return result;
}

// On a screen of 960 by 640, a box of 400 by 300 lands at 280, 170.
Rect UiFactory::centred(float width, float height) {
    const Vec2 screen = ScreenLayout::screen();
    return {(screen.x - width) / 2, (screen.y - height) / 2, width, height};
}
