#include "ui/FirstStartHint.h"

#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kBox{252, 240, 200, 245};
constexpr Color kInk{40, 32, 28, 255};
constexpr float kWidth = 420;
constexpr float kHeight = 120;
constexpr Rect kPlace{270, 62, kWidth, kHeight};
constexpr float kPadding = 12;
constexpr float kButtonWidth = 84;
constexpr float kButtonHeight = 32;
// Any of these means the game has started on this save before.
constexpr std::string_view kStartedKey = storekeys::kLevel;

}  // namespace

// Over the top row of squares and the banner, the one place that hides none of what the
// steps explain: the story and its choices, the menu, the dice and the status bar.
const std::array<FirstStartHint::Step, FirstStartHint::kStepCount> FirstStartHint::kSteps = {{
    {"↘ 右下角是骰子：点它或按空格掷骰，英雄按点数前进，每掷一次花1点精力。", kPlace},
    {"↓ 中间讲述每一格发生的事。遇到选择时，按钮出现在故事下面，也可以按数字键1到6。", kPlace},
    {"↓ 下面一排按钮打开技能、卡牌、任务、商店等面板。鼠标停在按钮上能看到说明和快捷键。", kPlace},
    {"↖ 左上角是精力：每3分钟回1点，旁边显示下一点和回满的时间。精力不够时可以看视频或去商店换。",
     kPlace},
}};

FirstStartHint* FirstStartHint::buildIfFirstStart(Object& parent, Store& store) {
    if (store.hasKey(kKey) || store.hasKey(kStartedKey)) {
        return nullptr;
    }
    store.setInt(kKey, 1);

    // The box is a picture that lets presses through; only its buttons take them.
    Object& box = UiFactory::makeObject(parent, "first_hint", kSteps[0].box);
    box.addComponent<Image>("", kBox);
    FirstStartHint& hint = box.addComponent<FirstStartHint>();
    TextStyle style = UiFactory::style(Theme::kBodyFont, kInk);
    style.verticalAlign = VerticalAlign::Top;
    hint.text_ = &UiFactory::makeLabel(
        box, "first_hint_txt", {kPadding, kPadding - 2, kWidth - 2 * kPadding, 64}, "", style);
    hint.counter_ = &UiFactory::makeLabel(
        box, "first_hint_step", {kPadding, kHeight - kPadding - kButtonHeight, 60, kButtonHeight},
        "", UiFactory::style(Theme::kSmallFont, kInk));
    const float buttonTop = kHeight - kPadding - kButtonHeight;
    Button& skip = UiFactory::makeButton(
        box, "first_hint_skip",
        {kWidth - kPadding - 2 * kButtonWidth - 8, buttonTop, kButtonWidth, kButtonHeight}, "跳过",
        Theme::kSmallFont);
    hint.next_ = &UiFactory::makeButton(
        box, "first_hint_next",
        {kWidth - kPadding - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight}, "下一步",
        Theme::kSmallFont);
    FirstStartHint* self = &hint;
    skip.onClick.add([self] { self->skip(); });
    hint.next_->onClick.add([self] { self->next(); });
    hint.showStep();
    return &hint;
}

void FirstStartHint::next() {
    if (step_ + 1 >= kStepCount) {
        skip();
        return;
    }
    ++step_;
    showStep();
}

void FirstStartHint::skip() {
    object().setActive(false);
}

void FirstStartHint::showStep() {
    const Step& shown = kSteps[step_];
    object().setPosition({shown.box.x, shown.box.y});
    text_->setText(std::string(shown.text));
    counter_->setText(std::to_string(step_ + 1) + "/" + std::to_string(kStepCount));
    if (next_->label() != nullptr) {
        next_->label()->setText(step_ + 1 == kStepCount ? "知道了" : "下一步");
    }
}
