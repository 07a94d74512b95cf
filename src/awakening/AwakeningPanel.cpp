#include "awakening/AwakeningPanel.h"

#include <array>
#include <string>
#include <string_view>

#include "awakening/AwakeningCard.h"
#include "awakening/Awakenings.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "hero/HeroRecord.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"
#include "ui/Grid.h"
#include "ui/LayoutGrid.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kCard{44, 52, 78, 255};

// The content texts carry the card's text-bound values: "LV" and the level, the hours
// and the cost of the next upgrade, and the effect per level after "每级提升+" (from
// balance.tsv: the energy cap, how much more often fame and experience double, the bonus
// money's share of a battle's money).
struct CardText {
    const char* name;
    const char* title;
    const char* what;
    const char* effectLine;
    const char* effect;  // in balance.tsv
};
constexpr std::array<CardText, 4> kCards = {{
    {"energy_boost", "awakening.energy_title", "awakening.energy_what",
     "awakening.points_per_level", "awakening.energy_effect"},
    {"fame_boost", "awakening.fame_title", "awakening.fame_what", "awakening.percent_per_level",
     "awakening.fame_effect"},
    {"exp_boost", "awakening.exp_title", "awakening.exp_what", "awakening.percent_per_level",
     "awakening.exp_effect"},
    {"money_boost", "awakening.money_title", "awakening.money_what", "awakening.percent_per_level",
     "awakening.money_effect"},
}};

// A card at level 0, one line each.
std::string contentAtLevelZero(const CardText& text) {
    const std::string lines[] = {
        gameText("awakening.level", {{"level", "0"}}),
        gameText(text.what),
        gameText(text.effectLine, {{"effect", std::to_string(tunedInt(text.effect))}}),
        gameText("awakening.time_line",
                 {{"time", gameText("awakening.hours",
                                    {{"hours", std::to_string(AwakeningCard::upgradeHours(0))}})}}),
        gameText("awakening.cost", {{"money", std::to_string(AwakeningCard::upgradeMoney(0))}}),
    };
    std::string content;
    for (const std::string& line : lines) {
        content += (content.empty() ? "" : "\n") + line;
    }
    return content;
}

AwakeningCard& buildCard(Object& box, const CardText& text, Rect place, HeroRecord& record,
                         Store& store) {
    const std::string name = text.name;
    Object& card = UiFactory::makePanel(box, name, place, kCard);
    // Every card's pieces stand where the first card's rows place them in their card.
    const auto inCard = [&card](std::string_view piece) {
        return ScreenLayout::place(piece, card.size());
    };
    UiFactory::makeLabel(card, name + "_title", inCard("energy_boost_title"), gameText(text.title),
                         UiFactory::style(Theme::kHeadingFont, Theme::kText, TextAlign::Center));
    TextStyle contentStyle = UiFactory::style(Theme::kBodyFont, Theme::kText, TextAlign::Center);
    contentStyle.verticalAlign = VerticalAlign::Top;
    Label& content = UiFactory::makeLabel(card, name + "_content", inCard("energy_boost_content"),
                                          contentAtLevelZero(text), contentStyle);
    // Until play starts the card cannot know whether an upgrade runs: it waits for the clock.
    // As wide as the card allows: the wait for the clock is the longest text it shows.
    Label& countdown = UiFactory::makeLabel(
        card, name + "_time_txt", inCard("energy_boost_time_txt"), gameText("time.waiting"),
        UiFactory::style(Theme::kTextFont, Theme::kReady, TextAlign::Center));
    Button& start = UiFactory::makeButton(
        card, name + "_btn_start", inCard("energy_boost_btn_start"), gameText("awakening.start"));
    start.object().setActive(false);
    return card.addComponent<AwakeningCard>(store, record,
                                            AwakeningCard::Pieces{content, countdown, start});
}

}  // namespace

AwakeningPanel::Built AwakeningPanel::build(Object& panels, HeroRecord& record, Store& store) {
    const std::string name = kPanelName;
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, name, ScreenLayout::place("wakeup_panel_box"), gameText("awakening.title"));
    Object& panel = modal.panel;
    Object& box = modal.box;
    UiFactory::makeLabel(
        box, "wakeup_hint", ScreenLayout::place("wakeup_hint", box.size()),
        gameText("awakening.hint",
                 {{"levels", std::to_string(tunedInt("awakening.levels_per_running_upgrade"))}}),
        UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));

    std::array<AwakeningCard*, 4> boosts{};
    // The four cards in reading order, as many to a row as the box holds.
    const Grid places = LayoutGrid::place(kCards.front().name, "wakeup_card_gap", box.size());
    for (std::size_t i = 0; i < kCards.size(); ++i) {
        boosts[i] = &buildCard(box, kCards[i], places.cell(static_cast<int>(i)), record, store);
    }
    Awakenings& awakenings = panels.addComponent<Awakenings>(
        Awakenings::Cards{*boosts[0], *boosts[1], *boosts[2], *boosts[3]});
    for (AwakeningCard* boost : boosts) {
        boost->linkAwakenings(awakenings);
    }
    awakenings.loadLevels();

    record.linkEnergyBoost(&awakenings.energy());
    // The energy label shows the cap: a risen energy level rewrites it.
    HeroRecord* recordLink = &record;
    awakenings.energy().onUpgraded.add(
        [recordLink] { recordLink->setEnergy(recordLink->energy()); });

    Button& close = UiFactory::makeCloseButton(
        box, name + "_close", ScreenLayout::place(name + "_close", box.size()), panel);
    return {panel, awakenings, close};
}
