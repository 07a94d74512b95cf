#include "engine/widgets/Label.h"

#include "engine/scene/Object.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/World.h"
#include "engine/text/TextMeasurer.h"

Label::Label(std::string text, TextStyle style) : text_(std::move(text)), style_(style) {}

// One count for all labels: a label made where a destroyed one lived gets versions the
// renderer has never seen under that address.
std::uint64_t Label::nextVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

void Label::setText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    version_ = nextVersion();
    keptNumbers_.clear();
    fitHeight();
    if (isLive()) {
        object().markDirty();
    }
    textChanged.raise();
}

std::optional<double> Label::keptNumber(std::string_view pattern, int group) const {
    for (const KeptNumber& kept : keptNumbers_) {
        if (kept.group == group && kept.pattern == pattern) {
            return kept.value;
        }
    }
    return std::nullopt;
}

void Label::keepNumber(std::string_view pattern, int group, double value, bool fraction) const {
    for (KeptNumber& kept : keptNumbers_) {
        if (kept.group == group && kept.pattern == pattern) {
            kept.value = value;
            kept.fraction = fraction;
            return;
        }
    }
    keptNumbers_.push_back({std::string(pattern), group, value, fraction});
}

void Label::setStyle(const TextStyle& style) {
    style_ = style;
    fitHeight();
    if (isLive()) {
        object().markDirty();
    }
}

void Label::setColor(Color color) {
    TextStyle style = style_;
    style.color = color;
    setStyle(style);
}

void Label::setAutoHeight(bool autoHeight) {
    autoHeight_ = autoHeight;
    fitHeight();
}

void Label::fitHeight() {
    if (!autoHeight_ || !isLive()) {
        return;
    }
    Object& self = object();
    const Vec2 measured = self.world()->measurer().measure(text_, style_, self.size().x);
    if (measured.y != self.size().y) {
        self.setSize({self.size().x, measured.y});
    }
}

void Label::draw(Renderer& renderer) const {
    if (text_.empty()) {
        return;
    }
    renderer.drawText(this, version_, text_, object().worldRect(), style_);
}
