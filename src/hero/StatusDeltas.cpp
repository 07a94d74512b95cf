#include "hero/StatusDeltas.h"

#include <algorithm>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/TextMeasurer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "hero/FloatingMessages.h"
#include "hero/HeroRecord.h"
#include "tables/GameWords.h"
#include "time/Countdown.h"
#include "ui/PanelTextSize.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"

namespace {

constexpr Color kGain{150, 240, 160, 255};
constexpr Color kLoss{255, 150, 150, 255};
constexpr Color kBackground{12, 14, 24, 225};

}  // namespace

std::string StatusDeltas::levelUpText(std::int32_t level) {
    return gameText("hero.level_up", {{"level", std::to_string(level)}});
}

std::string StatusDeltas::yearLostText(std::int32_t before, std::int32_t after) {
    return gameText("hero.years_lost",
                    {{"before", std::to_string(before)}, {"after", std::to_string(after)}});
}

void StatusDeltas::watchAll() {
    auto watch = [this](const Label& label, std::string_view unit,
                        std::function<std::int32_t(const HeroRecord&)> read) {
        const std::int32_t value = read(record_);
        watched_.push_back({&label, std::string(unit), std::move(read), label.version(), value});
    };
    const HeroRecord::StatusLabels& shown = record_.statusLabels();
    watch(shown.energy, gameText("hero.energy_unit"), &HeroRecord::energy);
    watch(shown.diamonds, gameText("hero.diamonds_unit"), &HeroRecord::diamonds);
    watch(shown.money, gameText("hero.money_unit"), &HeroRecord::money);
    watch(shown.fame, gameText("hero.fame_unit"), &HeroRecord::fame);
    watch(shown.commonMaterials, gameText("hero.common_materials_unit"),
          &HeroRecord::commonMaterials);
    watch(shown.rareMaterials, gameText("hero.rare_materials_unit"), &HeroRecord::rareMaterials);
    levelVersion_ = shown.level.version();
    level_ = record_.level();
    needExp_ = record_.needEXP();
    dateVersion_ = shown.gametime.version();
    year_ = record_.year();
}

// The record has loaded by the first update; what it showed then is where changes count from.
// Nothing changes but through a watched label's text: it sleeps until one does.
void StatusDeltas::update() {
    if (!started_) {
        started_ = true;
        watchAll();
        wakeOn(record_.statusLabels().level.textChanged);
        wakeOn(record_.statusLabels().gametime.textChanged);
        for (const Watched& watched : watched_) {
            wakeOn(watched.label->textChanged);
        }
        sleep();
        return;
    }
    for (Watched& watched : watched_) {
        if (watched.label->version() != watched.version) {
            notice(watched);
        }
    }
    if (record_.statusLabels().level.version() != levelVersion_) {
        noticeLevel();
    }
    if (record_.statusLabels().gametime.version() != dateVersion_) {
        noticeYear();
    }
    sleep();
}

void StatusDeltas::notice(Watched& watched) {
    watched.version = watched.label->version();
    const std::int32_t now = watched.read(record_);
    const std::int64_t delta = static_cast<std::int64_t>(now) - watched.value;
    watched.value = now;
    if (delta != 0) {
        floatDelta(*watched.label, static_cast<std::int32_t>(delta), watched.unit);
    }
}

// One label holds the level and the experience still needed: a level-up is news of its
// own, and otherwise what the requirement fell by is the experience gained. Only a
// level earned by experience is a level-up; one set by hand (the developer panel, a
// script) floats as a plain change.
void StatusDeltas::noticeLevel() {
    const Label& shown = record_.statusLabels().level;
    levelVersion_ = shown.version();
    const std::int32_t level = record_.level();
    const std::int32_t needExp = record_.needEXP();
    const bool earned = level == level_ + 1 && needExp == HeroRecord::maxEXPOf(level);
    if (earned) {
        FloatingMessages::showQuietly(levelUpText(level));
    }
    if (level != level_) {
        floatDelta(shown, level - level_, gameText("hero.level_unit"));
    } else if (needExp < needExp_) {
        floatDelta(shown, needExp_ - needExp, gameText("hero.experience_unit"));
    }
    level_ = level;
    needExp_ = needExp;
}

// The calendar only goes back through a lost fight, which costs a year.
void StatusDeltas::noticeYear() {
    dateVersion_ = record_.statusLabels().gametime.version();
    const std::int32_t year = record_.year();
    if (year < year_) {
        FloatingMessages::show(yearLostText(year_, year));
    }
    year_ = year;
}

// The layout's "status_delta_spot" is the float's place from its label's top left (just under
// the label's text, so it starts at the value and drifts away from it) and its height;
// "status_delta_text_spot" the text's inset in it. Its width is its text's.
void StatusDeltas::floatDelta(const Label& from, std::int32_t delta, std::string_view unit) {
    std::string text = (delta > 0 ? "+" : "") + std::to_string(delta) + " " + std::string(unit);
    const Vec2 screen = ScreenLayout::screen();
    TextStyle style;
    style.fontSize = std::max(kFontSize, PanelTextSize::atLeastSmallest(Theme::kSmallFont));
    style.color = delta > 0 ? kGain : kLoss;
    style.align = TextAlign::Center;
    style.wrap = false;
    const World* world = object().world();
    const float textWidth = world != nullptr ? world->measurer().measure(text, style, 0).x
                                             : style.fontSize * static_cast<float>(text.size());

    const Rect line = ScreenLayout::place("status_delta_spot");
    const Rect inset = ScreenLayout::place("status_delta_text_spot", {line.w, line.h});
    const float width = textWidth + 2 * inset.x;
    Object& shown = layer_.addChild("status_delta");
    shown.setSize({width, line.h});
    const Rect label = from.object().worldRect();
    // A value at the screen's right edge floats as far in as its width needs.
    shown.setWorldPosition({std::min(label.x + line.x, screen.x - width), label.y + line.y});
    shown.addComponent<Image>("", kBackground);
    Object& textObject = shown.addChild("status_delta_text");
    textObject.setPosition({inset.x, inset.y});
    textObject.setSize({textWidth, line.h});
    textObject.addComponent<Label>(std::move(text), style);

    Countdown& countdown = shown.addComponent<Countdown>();
    countdown.setTimeBeforeDisable(tunedReal("hero.delta_seconds"));
    Object* self = &shown;
    // Design units per frame, downwards: the float leaves the value it speaks of readable.
    countdown.onUpdate.add([self, drift = tunedReal("hero.delta_drift")] {
        const Vec2 at = self->position();
        self->setPosition({at.x, at.y + drift});
    });
    countdown.onTimeout.add([self] { self->destroy(); });
}
