#include "engine/widgets/Label.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/World.h"
#include "engine/text/TextMeasurer.h"
#include "engine/widgets/TextScale.h"

namespace {
// A size found by halving the range between the own and the scaled size is this close
// (in design units) to the largest that fits: a tenth of a pixel at the design scale.
constexpr float kFitPrecision = 0.1f;
// A grown text keeps this much of its box's width free on each side, so a caption does not
// touch its button's border.
constexpr float kFitMargin = 2;
}  // namespace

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

void Label::onEnable() {
    textScale_ = TextScale::above(object());
    fitHeight();
}

void Label::setTextScale(float factor) {
    if (factor == textScale_) {
        return;
    }
    textScale_ = factor;
    fitHeight();
    if (isLive()) {
        object().markDirty();
    }
}

const TextStyle& Label::shownStyle() const {
    if (textScale_ == 1 || object().world() == nullptr) {
        return style_;
    }
    // A label whose height follows its text fits whatever its height: only its width counts.
    const Vec2 size = object().size();
    const Vec2 box{size.x, autoHeight_ ? 0 : size.y};
    if (fitted_.version != version_ || !(fitted_.style == style_) || fitted_.box.x != box.x ||
        fitted_.box.y != box.y || fitted_.scale != textScale_) {
        fitted_ = {version_, style_, box, textScale_, fittedStyle()};
    }
    return fitted_.shown;
}

TextStyle Label::fittedStyle() const {
    const TextMeasurer& measurer = object().world()->measurer();
    const Vec2 box = object().size();
    TextStyle style = style_;
    // Text that already spills out of its box at its own size may spill as far at a
    // larger one, and no further.
    const Vec2 own = measurer.measure(text_, style, box.x);
    const Vec2 limit{std::max(box.x - 2 * kFitMargin, own.x), std::max(box.y, own.y)};
    auto fits = [&](float fontSize) {
        style.fontSize = fontSize;
        const Vec2 measured = measurer.measure(text_, style, box.x);
        return measured.x <= limit.x && (autoHeight_ || measured.y <= limit.y);
    };
    float low = style_.fontSize;
    float high = style_.fontSize * textScale_;
    if (fits(high)) {
        return style;
    }
    while (high - low > kFitPrecision) {
        const float middle = (low + high) / 2;
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    style.fontSize = low;
    return style;
}

void Label::fitHeight() {
    if (!autoHeight_ || !isLive()) {
        return;
    }
    Object& self = object();
    const Vec2 measured = self.world()->measurer().measure(text_, shownStyle(), self.size().x);
    if (measured.y != self.size().y) {
        self.setSize({self.size().x, measured.y});
    }
}

void Label::draw(Renderer& renderer) const {
    if (text_.empty()) {
        return;
    }
    renderer.drawText(this, version_, text_, object().worldRect(), shownStyle());
}
