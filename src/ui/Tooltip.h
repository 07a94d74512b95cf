#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;

// A short text shown in a shared bubble while the pointer rests on its object (a menu
// button): above it, or below it where there is no room above. The bubble of one line
// and the text's inset in it are the layout's "tooltip" and "tooltip_txt"; a text wider
// than the screen leaves wraps onto more lines. Pressing the button (or
// its key) closes it, and it does not open while a panel is open: the press has been
// read, and what it opens must not lie under the bubble.
class Tooltip : public Component {
public:
    static constexpr float kGap = 4;

    // The bubble is an object with an image and, somewhere under it, the label `text`.
    Tooltip(Label& bubbleText, std::string text)
        : bubbleText_(bubbleText), text_(std::move(text)) {}

    const std::string& text() const { return text_; }

protected:
    void start() override;
    void pointerHover(bool over) override;
    void onDisable() override { hide(); }

private:
    void show();
    void hide();

    Label& bubbleText_;
    std::string text_;
    bool showing_ = false;
};
