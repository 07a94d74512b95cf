#include "awakening/AwakeningPanel.h"

#include <array>
#include <string>

#include "awakening/AwakeningCard.h"
#include "awakening/Awakenings.h"
#include "hero/HeroRecord.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "time/NetworkClock.h"
#include "ui/Grid.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr float kBoxWidth = 900;
constexpr float kBoxHeight = 430;
constexpr float kCardTop = 92;
constexpr float kCardWidth = 200;
constexpr float kCardHeight = 270;
constexpr float kButtonWidth = 150;
constexpr float kButtonHeight = 42;
constexpr Color kCard{44, 52, 78, 255};

// The content texts carry the card's text-bound values: "LV" and the level, the hours
// and the cost of the next upgrade, and the effect per level after "每级提升+". Effects
// per level: energy cap +10, fame and experience doubled 5 % more often, bonus money
// 10 % of the battle's money more.
struct CardText {
    const char* name;
    const char* title;
    const char* content;
};
constexpr std::array<CardText, 4> kCards = {{
    {"energy_boost", "精力觉醒", "等级：LV0\n精力上限\n每级提升+10点\n用时：2小时\n消耗：2000金币"},
    {"fame_boost", "名望觉醒",
     "等级：LV0\n名望翻倍的几率\n每级提升+5%\n用时：2小时\n消耗：2000金币"},
    {"exp_boost", "经验觉醒",
     "等级：LV0\n胜利经验翻倍的几率\n每级提升+5%\n用时：2小时\n消耗：2000金币"},
    {"money_boost", "金币觉醒",
     "等级：LV0\n胜利额外金币\n每级提升+10%\n用时：2小时\n消耗：2000金币"},
}};

AwakeningCard& buildCard(Object& box, const CardText& text, Rect place, HeroRecord& record,
                         Store& store) {
    const std::string name = text.name;
    Object& card = UiFactory::makePanel(box, name, place, kCard);
    AwakeningCard& boost = card.addComponent<AwakeningCard>(store, record);
    UiFactory::makeLabel(card, name + "_title", {0, 8, kCardWidth, 30}, text.title,
                         UiFactory::style(Theme::kHeadingFont, Theme::kText, TextAlign::Center));
    TextStyle contentStyle = UiFactory::style(Theme::kBodyFont, Theme::kText, TextAlign::Center);
    contentStyle.verticalAlign = VerticalAlign::Top;
    boost.content = &UiFactory::makeLabel(card, name + "_content", {10, 44, kCardWidth - 20, 130},
                                          text.content, contentStyle);
    const Rect bottom{(kCardWidth - kButtonWidth) / 2, kCardHeight - kButtonHeight - 16,
                      kButtonWidth, kButtonHeight};
    // Until play starts the card cannot know whether an upgrade runs: it waits for the clock.
    // As wide as the card allows: the wait for the clock is the longest text it shows.
    const Rect countdown{10, bottom.y, kCardWidth - 20, kButtonHeight};
    boost.time_txt = &UiFactory::makeLabel(
        card, name + "_time_txt", countdown, std::string(NetworkClock::kWaitingText),
        UiFactory::style(Theme::kTextFont, Theme::kReady, TextAlign::Center));
    boost.btn_start = &UiFactory::makeButton(card, name + "_btn_start", bottom, "开始觉醒");
    boost.btn_start->object().setActive(false);
    return boost;
}

}  // namespace

AwakeningPanel::Built AwakeningPanel::build(Object& panels, HeroRecord& record, Store& store) {
    const std::string name = kPanelName;
    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(panels, name, UiFactory::centred(kBoxWidth, kBoxHeight), "觉醒");
    Object& panel = modal.panel;
    Object& box = modal.box;
    UiFactory::makeLabel(box, "wakeup_hint",
                         {Theme::kMargin, 52, kBoxWidth - 2 * Theme::kMargin, 28},
                         "英雄每10级可同时进行一项觉醒，离线时也会继续计时",
                         UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));

    Awakenings& awakenings = panels.addComponent<Awakenings>();
    std::array<AwakeningCard*, 4> boosts{};
    // The four cards side by side from margin to margin.
    const Grid places = Grid::rowAcross({Theme::kMargin, kCardTop, kCardWidth, kCardHeight},
                                        kBoxWidth - 2 * Theme::kMargin, kCards.size());
    for (std::size_t i = 0; i < kCards.size(); ++i) {
        boosts[i] = &buildCard(box, kCards[i], places.cell(static_cast<int>(i)), record, store);
        boosts[i]->energyBoost = &awakenings;
    }
    awakenings.energy = boosts[0];
    awakenings.fame = boosts[1];
    awakenings.exp = boosts[2];
    awakenings.money = boosts[3];
    awakenings.loadLevels();

    record.energyBoost = awakenings.energy;
    // The energy label shows the cap: a risen energy level rewrites it.
    HeroRecord* recordLink = &record;
    awakenings.energy->onUpgraded.add(
        [recordLink] { recordLink->setEnergy(recordLink->energy()); });

    Button& close = UiFactory::makeCloseButton(
        box, name + "_close",
        {(kBoxWidth - Theme::kButtonWidth) / 2, kBoxHeight - Theme::kMargin - kButtonHeight,
         Theme::kButtonWidth, kButtonHeight},
        panel);
    return {panel, awakenings, close};
}
