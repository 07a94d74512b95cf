#include "ui/FirstStartHint.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "tables/GameWords.h"
#include "ui/PanelTextSize.h"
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
// dice, the story and its choices, the menu, the status bar), nor the banner strip or the
// message band between them: the layout's spots say where.
const std::array<FirstStartHint::Step, FirstStartHint::kStepCount> FirstStartHint::kSteps = {{
    {"first_hint.dice", "first_hint.upright_dice", "first_hint.wide_dice", "first_hint_dice_spot"},
    {"first_hint.story", "first_hint.story", "first_hint.story", "first_hint_story_spot"},
    {"first_hint.menu", "first_hint.upright_menu", "first_hint.wide_menu", "first_hint_menu_spot"},
    {"first_hint.energy", "first_hint.energy", "first_hint.energy", "first_hint_energy_spot"},
}};

Rect FirstStartHint::boxOf(std::size_t step) {
    return ScreenLayout::place(kSteps[step].spot);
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
    const auto inBox = [&box](std::string_view name) {
        return ScreenLayout::place(name, box.size());
    };
    const float smallFont = PanelTextSize::atLeastSmallest(Theme::kSmallFont);
    TextStyle style = UiFactory::style(Theme::kBodyFont, kInk);
    style.verticalAlign = VerticalAlign::Top;
    hint.text_ = &UiFactory::makeLabel(box, "first_hint_txt", inBox("first_hint_txt"), "", style);
    hint.counter_ = &UiFactory::makeLabel(box, "first_hint_step", inBox("first_hint_step"), "",
                                          UiFactory::style(smallFont, kInk, TextAlign::Center));
    Button& skip = UiFactory::makeButton(box, "first_hint_skip", inBox("first_hint_skip"),
                                         gameText("first_hint.skip"), smallFont);
    hint.next_ = &UiFactory::makeButton(box, "first_hint_next", inBox("first_hint_next"),
                                        gameText("first_hint.next"), smallFont);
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
    const std::string& layout = ScreenLayout::layoutName();
    text_->setText(gameText(layout == "upright" ? shown.uprightTextName
                            : layout == "wide"  ? shown.wideTextName
                                                : shown.textName));
    counter_->setText(std::to_string(step_ + 1) + "/" + std::to_string(kStepCount));
    if (next_->label() != nullptr) {
        next_->label()->setText(
            gameText(step_ + 1 == kStepCount ? "first_hint.done" : "first_hint.next"));
    }
}
