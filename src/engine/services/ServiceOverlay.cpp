/*
 * Assembles the overlay as a small tree of scene objects: a full-window panel with the dimmed
 * image and the Modal, a box centred in it, and the title, text and buttons inside the box. Local
 * helpers give the parts their rectangles and components. No behaviour is attached here: the
 * caller fills in the empty title and text and adds its own listeners to the buttons and the
 * Modal. The returned struct only refers to those objects, so it is usable as long as the panel
 * exists.
 */
#include "engine/services/ServiceOverlay.h"

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace {

constexpr Color kBackdrop{6, 8, 14, 235};
constexpr Color kBox{26, 30, 44, 255};
constexpr Color kText{236, 232, 220, 255};
constexpr float kBoxWidth = 520;
constexpr float kBoxHeight = 300;
constexpr float kButtonWidth = 180;
constexpr float kButtonHeight = 48;

Object& place(Object& parent, const std::string& name, Rect rect) {
    Object& object = parent.addChild(name);
    object.setPosition({rect.x, rect.y});
    object.setSize({rect.w, rect.h});
    return object;
}

TextStyle textStyle(float size) {
    TextStyle style;
    style.fontSize = size;
    style.color = kText;
    style.align = TextAlign::Center;
    return style;
}

Button& makeButton(Object& box, const std::string& name, Rect rect, const std::string& caption) {
    Object& object = place(box, name, rect);
    Button& button = object.addComponent<Button>();
    place(object, name + "_label", {0, 0, rect.w, rect.h})
        .addComponent<Label>(caption, textStyle(20));
    return button;
}

}  // namespace

ServiceOverlay ServiceOverlay::build(Object& root, const std::string& name, Vec2 screenSize,
                                     const std::string& primaryName,
                                     const std::string& primaryCaption,
                                     const std::string& secondaryName,
                                     const std::string& secondaryCaption) {
    Object* overlays = root.find(kPlace);
    Object& panel =
        place(overlays != nullptr ? *overlays : root, name, {0, 0, screenSize.x, screenSize.y});
    panel.addComponent<Image>("", kBackdrop).setBlocksPointer(true);
    Modal& modal = panel.addComponent<Modal>();
    const Rect boxRect{(screenSize.x - kBoxWidth) / 2, (screenSize.y - kBoxHeight) / 2, kBoxWidth,
                       kBoxHeight};
    Object& box = place(panel, name + "_box", boxRect);
    box.addComponent<Image>("", kBox).setBlocksPointer(true);
    Label& title = place(box, name + "_title", {20, 20, kBoxWidth - 40, 40})
                       .addComponent<Label>("", textStyle(24));
    Label& text = place(box, name + "_text", {20, 76, kBoxWidth - 40, 130})
                      .addComponent<Label>("", textStyle(20));
    const float buttonY = kBoxHeight - kButtonHeight - 24;
    Button* secondary = nullptr;
    // Button positions are measured inside the 520-wide box. Alone, the primary sits at (520 -
    // 180) / 2 = 170; with a secondary it moves to 260 - 180 - 20 = 60 and the other starts at
    // 280, which leaves 40 between them and 60 at either side.
    float primaryX = (kBoxWidth - kButtonWidth) / 2;
    if (!secondaryName.empty()) {
        primaryX = kBoxWidth / 2 - kButtonWidth - 20;
        secondary = &makeButton(box, secondaryName,
                                {kBoxWidth / 2 + 20, buttonY, kButtonWidth, kButtonHeight},
                                secondaryCaption);
    }
    Button& primary = makeButton(box, primaryName, {primaryX, buttonY, kButtonWidth, kButtonHeight},
                                 primaryCaption);
    // Filled by position, so the order has to follow the members of ServiceOverlay.
    return {panel, title, text, primary, secondary, modal};
}

// Does nothing for a button that has no label.
void ServiceOverlay::setCaption(Button& button, std::string caption) {
    if (Label* label = button.label()) {
        label->setText(std::move(caption));
    }
}
