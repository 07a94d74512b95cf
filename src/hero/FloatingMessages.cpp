/*
 * Builds short text messages, puts them on the scene and takes them away again. A MessagePrefab is
 * a callable that makes a new, inactive message object; place() calls it, fills in the text, gives
 * the object to its parent, then fits and positions it. showWithPrefab works with the template and
 * parent it is given, while show, showWarning and showQuietly share the static ones set by
 * configure() and drop the message when these are empty. Once shown, a message built by prefabOf
 * is driven by its own Countdown, whose hooks move it and finally destroy it.
 */
#include "hero/FloatingMessages.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "time/Countdown.h"
#include "ui/MessageStack.h"
#include "ui/ScreenRegistry.h"

FloatingMessages* FloatingMessages::instance = nullptr;
MessagePrefab FloatingMessages::standard_;
MessagePrefab FloatingMessages::warning_;
Object* FloatingMessages::standardParent_ = nullptr;

namespace {

// A least height, as is the compact one: fitBoxToText only makes a box taller.
constexpr float kBoxHeight = 44;
constexpr float kFontSize = 22;
constexpr float kPaddingY = 8;
// One line of 17 units (21.25 high) fits with 2 above and below.
constexpr float kCompactHeight = 26;
constexpr float kCompactFontSize = 17;
constexpr float kCompactPaddingY = 2;
constexpr float kPaddingX = 14;

}  // namespace

// No other living message steps in here; the pointer stays null until the next start().
FloatingMessages::~FloatingMessages() {
    if (instance == this) {
        instance = nullptr;
    }
}

Object& FloatingMessages::showWithPrefab(const MessagePrefab& prefab, std::string content,
                                         Object& parent) {
    ScreenRegistry::playSound("message");
    return place(prefab, std::move(content), parent);
}

// The order matters: the text is set before the box is fitted to it, and the box is fitted before
// its size is used for centring. The parent owns the message afterwards, and the returned
// reference is only borrowed.
Object& FloatingMessages::place(const MessagePrefab& prefab, std::string content, Object& parent) {
    assert(prefab && "a message template must be set before it is shown");
    std::unique_ptr<Object> made = prefab();
    FloatingMessages* floating = made->getComponent<FloatingMessages>();
    assert(floating != nullptr && "a message template needs a FloatingMessages component");
    floating->setContent(std::move(content));
    Object& message = parent.addChild(std::move(made));
    message.setScale({1, 1});
    floating->fitBoxToText();
    if (auto* stack = parent.getComponent<MessageStack>()) {
        // In a band a message keeps still: rising would take it over its neighbour.
        message.getComponent<Countdown>()->onUpdate.clear();
        stack->add(message);
        return message;
    }
    // Our positions are top-left corners, so "at the parent" means centred on its rect:
    // messages of any size then appear in the middle of the place the layout chose.
    const Rect place = parent.worldRect();
    const Rect own = message.worldRect();
    // A box 420 wide in a place 800 wide at x 100 lands at 100 + (800 - 420) / 2 = 290. One larger
    // than the place sticks out equally on both sides.
    message.setWorldPosition({place.x + (place.w - own.w) / 2, place.y + (place.h - own.h) / 2});
    return message;
}

Object* FloatingMessages::show(std::string content) {
    return showStandard(standard_, std::move(content), "message");
}

Object* FloatingMessages::showWarning(std::string content) {
    const MessagePrefab& look = warning_ ? warning_ : standard_;
    return showStandard(look, std::move(content), "refusal");
}

Object* FloatingMessages::showQuietly(std::string content) {
    return showStandard(standard_, std::move(content), "");
}

Object* FloatingMessages::showStandard(const MessagePrefab& prefab, std::string content,
                                       std::string_view sound) {
    if (!prefab || standardParent_ == nullptr) {
        Log::write("FloatingMessages::show: no message template configured, message dropped");
        return nullptr;
    }
    // Comes after the check above, so a dropped message makes no sound. An empty name means
    // silence.
    if (!sound.empty()) {
        ScreenRegistry::playSound(sound);
    }
    return &place(prefab, std::move(content), *standardParent_);
}

// Compares the whole text, and only in direct children of the configured parent; each match goes,
// not just the first.
void FloatingMessages::withdraw(std::string_view content) {
    if (standardParent_ == nullptr) {
        return;
    }
    for (const auto& child : standardParent_->children()) {
        const FloatingMessages* message = child->getComponent<FloatingMessages>();
        if (message != nullptr && message->text != nullptr && message->text->text() == content) {
            child->destroy();
        }
    }
}

// The parent is not owned: it has to outlive its use here, or be replaced by another call.
void FloatingMessages::configure(MessagePrefab standard, Object* parent, MessagePrefab warning) {
    standard_ = std::move(standard);
    warning_ = std::move(warning);
    standardParent_ = parent;
}

MessagePrefab FloatingMessages::standardPrefab(float riseSpeed, float displaySeconds,
                                               Color background, Color textColor, float width) {
    return prefabOf({riseSpeed, displaySeconds, background, textColor, width, kBoxHeight, kFontSize,
                     kPaddingY});
}

MessagePrefab FloatingMessages::compactPrefab(float displaySeconds, Color background,
                                              Color textColor, float width) {
    return prefabOf({0, displaySeconds, background, textColor, width, kCompactHeight,
                     kCompactFontSize, kCompactPaddingY});
}

MessagePrefab FloatingMessages::prefabOf(Look look) {
    // The look is captured by value, so the template can be kept and called long after this
    // function has returned.
    return [look] {
        const float width = look.width;
        const float paddingY = look.paddingY;
        auto message = std::make_unique<Object>("message");
        message->setSize({width, look.height});
        message->setActive(false);
        message->addComponent<Image>("", look.background);

        TextStyle style;
        style.fontSize = look.fontSize;
        style.color = look.textColor;
        style.align = TextAlign::Center;
        Object& textObject = message->addChild("message_text");
        textObject.setPosition({kPaddingX, paddingY});
        // With the standard look the text area is 420 - 2 * 14 = 392 wide and 44 - 2 * 8 = 28
        // high.
        textObject.setSize({width - 2 * kPaddingX, look.height - 2 * paddingY});
        Label& label = textObject.addComponent<Label>("", style);
        label.setAutoHeight(true);

        FloatingMessages& floating = message->addComponent<FloatingMessages>();
        floating.text = &label;
        Countdown& countdown = message->addComponent<Countdown>();
        // Off until setContent switches it on, so the display time does not run before there is
        // something to show.
        countdown.setEnabled(false);
        countdown.setTimeBeforeDisable(look.displaySeconds);
        // The hooks live on the message itself, so the pointer is valid whenever they run.
        FloatingMessages* self = &floating;
        const float riseSpeed = look.riseSpeed;
        countdown.onUpdate.add([self, riseSpeed] { self->moveUp(riseSpeed); });
        countdown.onTimeout.add([self] { self->destroyMessage(); });
        return message;
    };
}

void FloatingMessages::setContent(std::string content) {
    object().setActive(true);
    if (text != nullptr) {
        text->setText(std::move(content));
    }
    if (auto* countdown = object().getComponent<Countdown>()) {
        countdown->setEnabled(true);
    }
}

// Smaller y is higher up: at speed 0.6 a message at y 100 moves to 99.4. The compact look passes 0
// and stays put.
void FloatingMessages::moveUp(float speed) {
    const Vec2 at = object().position();
    object().setPosition({at.x, at.y - speed});
}

void FloatingMessages::destroyMessage() {
    object().destroy();
}

void FloatingMessages::start() {
    // A destroyed message can still be pointed to until its destructor runs, so it is replaced
    // here as well.
    if (instance == nullptr || instance->object().destroyed()) {
        instance = this;
    }
}

// A label with automatic height has grown to its wrapped text by now; the box keeps the
// label's top margin below it as well.
void FloatingMessages::fitBoxToText() {
    if (text == nullptr || !text->autoHeight()) {
        return;
    }
    const Object& label = text->object();
    // With a top margin of 8, a label 55 high needs 8 * 2 + 55 = 71, so a box of 44 grows to 71;
    // one 27.5 high needs 43.5 and the box stays at 44.
    const float needed = label.position().y * 2 + label.size().y;
    const Vec2 size = object().size();
    object().setSize({size.x, std::max(size.y, needed)});
}
