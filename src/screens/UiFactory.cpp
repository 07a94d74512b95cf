/*
 * Builds named, placed objects under a given parent and returns references to them or to the
 * component just added. The builders stack: makeObject sets name and rectangle, labels, buttons
 * and panels add their component to it, and makeModalPanel combines two panels, an icon and a
 * title.
 */
#include "screens/UiFactory.h"

#include "platform/Modal.h"
#include "platform/Regex.h"

namespace {
constexpr Rect kWholeScreen{0, 0, UiFactory::kDesignWidth, UiFactory::kDesignHeight};
constexpr float kTitleTop = 12;
constexpr float kTitleHeight = 36;
constexpr float kTitleFont = 24;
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
    // The name is copied here, not moved, because the caption label's name is built from it below.
    Object& object = makeObject(parent, name, rect);
    Button& button = object.addComponent<Button>();
    makeLabel(object, name + "_label", {0, 0, rect.w, rect.h}, std::move(caption),
              style(fontSize, kText, TextAlign::Center));
    return button;
}

Object& UiFactory::makePanel(Object& parent, std::string name, Rect rect, Color color) {
    Object& panel = makeObject(parent, std::move(name), rect);
    panel.addComponent<Image>("", color).setBlocksPointer(true);
    return panel;
}

UiFactory::ModalPanel UiFactory::makeModalPanel(Object& parent, const std::string& name, Rect box,
                                                std::string title) {
    Object& panel = makePanel(parent, name, kWholeScreen, kBackdrop);
    panel.setActive(false);
    Modal& modal = panel.addComponent<Modal>();
    Object& boxObject = makePanel(panel, name + "_box", box);
    // The heading's icon ("panel/<name>") stands before the centred title; titles are
    // Chinese, one font size wide a character.
    const float titleWidth = static_cast<float>(Regex::utf16Length(title)) * kTitleFont;
    // The title label spans the whole box, so the start of its text has to be worked out. Six
    // characters in a box 460 wide take 144 and start at 158, which puts the icon at 158 - 26 - 8
    // = 124. Narrower letters, such as Latin ones, are measured too wide and leave a larger gap.
    makeObject(boxObject, name + "_title_icon",
               {(box.w - titleWidth) / 2 - kTitleIcon - kTitleIconGap,
                kTitleTop + (kTitleHeight - kTitleIcon) / 2, kTitleIcon, kTitleIcon})
        .addComponent<Image>("panel/" + name, kIcon);
    // The title is moved away only now, after its length has been measured above.
    makeLabel(boxObject, name + "_title", {0, kTitleTop, box.w, kTitleHeight}, std::move(title),
              style(kTitleFont, kText, TextAlign::Center));
    return {panel, boxObject, modal};
}

// Starts from a default TextStyle, so fields not set here keep their defaults.
TextStyle UiFactory::style(float fontSize, Color color, TextAlign align) {
    TextStyle result;
    result.fontSize = fontSize;
    result.color = color;
    result.align = align;
    return result;
}
