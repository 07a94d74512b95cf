#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/TextStyle.h"

// A text widget: UTF-8 rich text (colour and bold tags) laid out in its object's rect.
// With automatic height the object grows or shrinks to fit the wrapped text.
class Label : public Component {
public:
    explicit Label(std::string text = "", TextStyle style = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);

    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    void setColor(Color color);

    bool autoHeight() const { return autoHeight_; }
    void setAutoHeight(bool autoHeight);

protected:
    void onEnable() override { fitHeight(); }
    void draw(Renderer& renderer) const override;

private:
    void fitHeight();

    std::string text_;
    TextStyle style_;
    bool autoHeight_ = false;
};
