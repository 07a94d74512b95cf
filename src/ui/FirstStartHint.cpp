#include "ui/FirstStartHint.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tables/GameWords.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kBox{252, 240, 200, 245};
constexpr Color kInk{40, 32, 28, 255};
// A wide, low box fits on the ring of squares beside each thing it explains: the text
// on the left in up to three lines, the step and the two buttons on the right.
constexpr float kWidth = 560;
constexpr float kHeight = 76;
constexpr float kPadding = 8;
constexpr float kButtonWidth = 84;
constexpr float kButtonHeight = 32;
constexpr float kButtonGap = 8;
constexpr float kButtonsWidth = 2 * kButtonWidth + kButtonGap;
// The top row of squares, under the status bar (to 58) and over the banner strip (from
// 134); the bottom row, under the menu and the dice (to 556).
constexpr float kTopRow = 58;
constexpr float kBottomRow = 560;
// Any of these means the game has started on this save before.
constexpr std::string_view kStartedKey = storekeys::kLevel;

}  // namespace

// Each step lies on the ring beside what it explains and hides none of what the steps
// explain (the dice, the story and its choices, the menu, the status bar), nor the banner
// strip or the message band between them.
const std::array<FirstStartHint::Step, FirstStartHint::kStepCount> FirstStartHint::kSteps = {{
    {"first_hint.dice", {864 - kWidth, kBottomRow, kWidth, kHeight}},
    {"first_hint.story", {200, kTopRow, kWidth, kHeight}},
    {"first_hint.menu", {96, kBottomRow, kWidth, kHeight}},
    {"first_hint.energy", {6, kTopRow, kWidth, kHeight}},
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
    const float textWidth = kWidth - 3 * kPadding - kButtonsWidth;
    hint.text_ = &UiFactory::makeLabel(box, "first_hint_txt",
                                       {kPadding, kPadding - 2, textWidth, kHeight - kPadding * 2},
                                       "", style);
    const float buttonsLeft = kWidth - kPadding - kButtonsWidth;
    const float buttonTop = kHeight - kPadding - kButtonHeight;
    hint.counter_ = &UiFactory::makeLabel(
        box, "first_hint_step", {buttonsLeft, kPadding - 4, kButtonsWidth, buttonTop - kPadding},
        "", UiFactory::style(Theme::kSmallFont, kInk, TextAlign::Center));
    Button& skip = UiFactory::makeButton(box, "first_hint_skip",
                                         {buttonsLeft, buttonTop, kButtonWidth, kButtonHeight},
                                         gameText("first_hint.skip"), Theme::kSmallFont);
    hint.next_ = &UiFactory::makeButton(
        box, "first_hint_next",
        {buttonsLeft + kButtonWidth + kButtonGap, buttonTop, kButtonWidth, kButtonHeight},
        gameText("first_hint.next"), Theme::kSmallFont);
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
    text_->setText(gameText(shown.textName));
    counter_->setText(std::to_string(step_ + 1) + "/" + std::to_string(kStepCount));
    if (next_->label() != nullptr) {
        next_->label()->setText(
            gameText(step_ + 1 == kStepCount ? "first_hint.done" : "first_hint.next"));
    }
}
