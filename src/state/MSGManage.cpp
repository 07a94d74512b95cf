/*
 * Shows short text messages that drift upward and remove themselves when their time is up. The
 * show calls choose a template and a sound and meet in place(), which builds a new object, fills
 * it, hangs it under a parent and centres it there. The standard template, the warning template
 * and their parent are static, so configure() has to run before show1, showWarning or showQuietly
 * can display anything. After that the SetTimeOut on the message drives both its movement and its
 * removal.
 */
#include "state/MSGManage.h"

#include <algorithm>
#include <cassert>

#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "time/SetTimeOut.h"
#include "ui/UIContainer.h"

MSGManage* MSGManage::instanse = nullptr;
MessagePrefab MSGManage::standard_;
MessagePrefab MSGManage::warning_;
Object* MSGManage::standardParent_ = nullptr;

namespace {

constexpr float kBoxHeight = 44;
constexpr float kPaddingX = 14;
constexpr float kPaddingY = 8;
constexpr float kFontSize = 22;

}  // namespace

// Only the holder clears the shared pointer, so the end of another message leaves it alone.
MSGManage::~MSGManage() {
    if (instanse == this) {
        instanse = nullptr;
    }
}

Object& MSGManage::showUsePrefabs(const MessagePrefab& prefab, std::string content,
                                  Object& parent) {
    UIContainer::playSound("message");
    return place(prefab, std::move(content), parent);
}

Object& MSGManage::place(const MessagePrefab& prefab, std::string content, Object& parent) {
    assert(prefab && "a message template must be set before it is shown");
    std::unique_ptr<Object> made = prefab();
    MSGManage* manage = made->getComponent<MSGManage>();
    assert(manage != nullptr && "a message template needs a MSGManage component");
    manage->show(std::move(content));
    Object& message = parent.addChild(std::move(made));
    message.setScale({1, 1});
    // Comes after the text is set and before the centring, which needs the final height of the
    // box.
    manage->fitBoxToText();
    // Our positions are top-left corners, so "at the parent" means centred on its rect:
    // messages of any size then appear in the middle of the place the layout chose.
    const Rect place = parent.worldRect();
    const Rect own = message.worldRect();
    // A parent at x 100 and 400 wide puts a box 200 wide at 100 + (400 - 200) / 2 = 200.
    message.setWorldPosition({place.x + (place.w - own.w) / 2, place.y + (place.h - own.h) / 2});
    return message;
}

Object* MSGManage::show1(std::string content) {
    return showStandard(standard_, std::move(content), "message");
}

Object* MSGManage::showWarning(std::string content) {
    const MessagePrefab& look = warning_ ? warning_ : standard_;
    return showStandard(look, std::move(content), "refusal");
}

Object* MSGManage::showQuietly(std::string content) {
    return showStandard(standard_, std::move(content), "");
}

Object* MSGManage::showStandard(const MessagePrefab& prefab, std::string content,
                                std::string_view sound) {
    // Callers get null for a dropped message, and no sound plays for it.
    if (!prefab || standardParent_ == nullptr) {
        Log::write("MSGManage.show1: no message template configured, message dropped");
        return nullptr;
    }
    if (!sound.empty()) {
        UIContainer::playSound(sound);
    }
    return &place(prefab, std::move(content), *standardParent_);
}

void MSGManage::configure(MessagePrefab standard, Object* parent, MessagePrefab warning) {
    standard_ = std::move(standard);
    warning_ = std::move(warning);
    standardParent_ = parent;
}

MessagePrefab MSGManage::standardPrefab(float riseSpeed, float displaySeconds, Color background,
                                        Color textColor, float width) {
    // The values are captured by copy, so the template outlives this call's arguments and builds a
    // separate message each time it runs.
    return [=] {
        auto message = std::make_unique<Object>("message");
        message->setSize({width, kBoxHeight});
        message->setActive(false);
        message->addComponent<Image>("", background);

        TextStyle style;
        style.fontSize = kFontSize;
        style.color = textColor;
        style.align = TextAlign::Center;
        Object& textObject = message->addChild("message_text");
        textObject.setPosition({kPaddingX, kPaddingY});
        textObject.setSize({width - 2 * kPaddingX, kBoxHeight - 2 * kPaddingY});
        Label& label = textObject.addComponent<Label>("", style);
        label.setAutoHeight(true);

        MSGManage& manage = message->addComponent<MSGManage>();
        manage.text = &label;
        SetTimeOut& countdown = message->addComponent<SetTimeOut>();
        // Off until show() enables it, so the display time belongs to a message that already has
        // its text.
        countdown.setEnabled(false);
        countdown.setTimeBeforeDisable(displaySeconds);
        // The hooks live on the message itself, so the pointer is valid whenever they run.
        MSGManage* self = &manage;
        countdown.onupdate.add([self, riseSpeed] { self->moveUP(riseSpeed); });
        countdown.ontimeout.add([self] { self->destroyMessage(); });
        return message;
    };
}

void MSGManage::show(std::string content) {
    object().setActive(true);
    // A template may come without a label or a countdown; without the countdown nothing here moves
    // or removes the message.
    if (text != nullptr) {
        text->setText(std::move(content));
    }
    if (auto* countdown = object().getComponent<SetTimeOut>()) {
        countdown->setEnabled(true);
    }
}

void MSGManage::moveUP(float speed) {
    const Vec2 at = object().position();
    // The step is per call and not scaled by time, so the pace depends on how often onupdate
    // fires. Smaller y is higher.
    object().setPosition({at.x, at.y - speed});
}

void MSGManage::destroyMessage() {
    object().destroy();
}

void MSGManage::start() {
    // The first message to start keeps the role until its object is destroyed; later ones leave it
    // in place.
    if (instanse == nullptr || instanse->object().destroyed()) {
        instanse = this;
    }
}

// A label with automatic height has grown to its wrapped text by now; the box keeps the
// label's top margin below it as well.
void MSGManage::fitBoxToText() {
    if (text == nullptr || !text->autoHeight()) {
        return;
    }
    const Object& label = text->object();
    // With the label at y 8, a text 56 high needs 8 * 2 + 56 = 72, while one of 28 needs 44 and
    // leaves the standard box as it is.
    const float needed = label.position().y * 2 + label.size().y;
    const Vec2 size = object().size();
    object().setSize({size.x, std::max(size.y, needed)});
}
