#include "ui/FirstStartHint.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tables/GameWords.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kBox{252, 240, 200, 245};
constexpr Color kInk{40, 32, 28, 255};
// Any of these means the game has started on this save before.
constexpr std::string_view kStartedKey = storekeys::kLevel;

}  // namespace

// Each step lies beside what it explains and hides none of what the steps explain (the
// dice, the story and its choices, the menu, the status bar). Its box is a wide, low one:
// the text on the left, the step and the two buttons on the right, all placed by the
// layout inside it.
const std::array<FirstStartHint::Step, FirstStartHint::kStepCount> FirstStartHint::kSteps = {{
    {"first_hint.dice", "first_hint.upright_dice"},
    {"first_hint.story", "first_hint.story"},
    {"first_hint.menu", "first_hint.upright_menu"},
    {"first_hint.energy", "first_hint.energy"},
}};

Rect FirstStartHint::boxOf(std::size_t step) {
    return ScreenLayout::place(kSteps[step].textName);
}

FirstStartHint* FirstStartHint::buildIfFirstStart(Object& parent, Store& store) {
    if (store.hasKey(kKey) || store.hasKey(kStartedKey)) {
        return nullptr;
    }
    store.setInt(kKey, 1);

    // The box is a picture that lets presses through; only its buttons take them.
    Object& box = UiFactory::makeObject(parent, "first_hint", boxOf(0));
    box.addComponent<Image>("", kBox);
    FirstStartHint& hint = box.addComponent<FirstStartHint>();
    TextStyle style = UiFactory::style(Theme::kBodyFont, kInk);
    style.verticalAlign = VerticalAlign::Top;
    const Vec2 inside = box.size();
    hint.text_ = &UiFactory::makeLabel(box, "first_hint_txt",
                                       ScreenLayout::place("first_hint_txt", inside), "", style);
    hint.counter_ = &UiFactory::makeLabel(
        box, "first_hint_step", ScreenLayout::place("first_hint_step", inside), "",
        UiFactory::style(Theme::kSmallFont, kInk, TextAlign::Center));
    Button& skip = UiFactory::makeButton(box, "first_hint_skip",
                                         ScreenLayout::place("first_hint_skip", inside),
                                         gameText("first_hint.skip"), Theme::kSmallFont);
    hint.next_ = &UiFactory::makeButton(box, "first_hint_next",
                                        ScreenLayout::place("first_hint_next", inside),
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
    const Rect box = boxOf(step_);
    object().setPosition({box.x, box.y});
    const bool upright = ScreenLayout::layoutName() == "upright";
    text_->setText(gameText(upright ? shown.uprightTextName : shown.textName));
    counter_->setText(std::to_string(step_ + 1) + "/" + std::to_string(kStepCount));
    if (next_->label() != nullptr) {
        next_->label()->setText(
            gameText(step_ + 1 == kStepCount ? "first_hint.done" : "first_hint.next"));
    }
}
