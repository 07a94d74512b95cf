#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/text/TextStyle.h"

// A text widget: UTF-8 rich text (colour and bold tags) laid out in its object's rect.
// With automatic height the object grows or shrinks to fit the wrapped text.
class Label : public Component {
public:
    explicit Label(std::string text = "", TextStyle style = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Changes with every change of the text, and is never the same for two texts of any
    // label: the renderer keeps the text's texture while it stays.
    std::uint64_t version() const { return version_; }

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

    static std::uint64_t nextVersion();

    std::string text_;
    std::uint64_t version_ = nextVersion();
    TextStyle style_;
    bool autoHeight_ = false;
};
