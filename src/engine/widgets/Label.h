#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WakeSignal.h"
#include "engine/text/TextStyle.h"

// A text widget: UTF-8 rich text (colour and bold tags) laid out in its object's rect.
// With automatic height the object grows or shrinks to fit the wrapped text.
class Label final : public Component {
public:
    explicit Label(std::string text = "", TextStyle style = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Changes with every change of the text, and is never the same for two texts of any
    // label: the renderer keeps the text's texture while it stays.
    std::uint64_t version() const { return version_; }
    // Raised with every change of the text: what follows a label sleeps until it changes.
    // Listening changes nothing about the label, so a const one can be listened to.
    mutable WakeSignal textChanged;

    // Numbers held in the text, kept beside it under the pattern and group that find them,
    // by whoever wrote the text or first read them: reading a kept one parses nothing. A
    // new text drops them all.
    struct KeptNumber {
        std::string pattern;
        int group = 0;
        double value = 0;
        // Read as a decimal fraction rather than an integer.
        bool fraction = false;
    };
    std::optional<double> keptNumber(std::string_view pattern, int group) const;
    void keepNumber(std::string_view pattern, int group, double value, bool fraction = false) const;
    const std::vector<KeptNumber>& keptNumbers() const { return keptNumbers_; }

    // The label's own style; the text is drawn in shownStyle().
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    // The own style with its size times the text scale, shrunk back as far as needed for
    // the text to fit the box (its width, and its height unless the height follows the
    // text), but never below the own size.
    const TextStyle& shownStyle() const;
    float textScale() const { return textScale_; }
    // Set by the TextScale above the label.
    void setTextScale(float factor);
    void setColor(Color color);

    bool autoHeight() const { return autoHeight_; }
    void setAutoHeight(bool autoHeight);

protected:
    void onEnable() override;
    void draw(Renderer& renderer) const override;

private:
    void fitHeight();
    TextStyle fittedStyle() const;

    static std::uint64_t nextVersion();

    std::string text_;
    // A handful at most: the numbers of one status line or one card.
    mutable std::vector<KeptNumber> keptNumbers_;
    std::uint64_t version_ = nextVersion();
    TextStyle style_;
    bool autoHeight_ = false;
    float textScale_ = 1;
    // The shown style and what it was fitted for: measuring is done again only when one
    // of those changes.
    struct Fitted {
        std::uint64_t version = 0;
        TextStyle style;
        Vec2 box;
        float scale = 0;
        TextStyle shown;
    };
    mutable Fitted fitted_;
};
