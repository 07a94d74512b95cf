#include "missions/MissionsPanel.h"

#include <string>

#include "engine/scene/Modal.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "missions/MissionCard.h"
#include "missions/Missions.h"
#include "tables/GameWords.h"
#include "time/NetworkClock.h"
#include "ui/EmptyListHint.h"
#include "ui/Grid.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr float kCardWidth = 600;
constexpr float kCardHeight = 108;
constexpr float kCardGap = 10;
constexpr float kCardsTop = 58;
constexpr float kBoxWidth = kCardWidth + 2 * Theme::kMargin;
constexpr float kFooterTop = kCardsTop + MissionsPanel::kSlots * (kCardHeight + kCardGap);
constexpr float kBoxHeight = kFooterTop + 30 + 44 + Theme::kMargin;
constexpr float kButtonX = kCardWidth - 112;
constexpr Color kCard{40, 48, 72, 255};
constexpr Color kNumber{250, 210, 120, 255};
constexpr Color kTime{150, 210, 250, 255};

MissionCard& buildCard(Object& slots, int index, Store& store, Rng& rng, HeroRecord& record) {
    const std::string number = std::to_string(index + 1);
    const std::string name = "mission" + number;
    const Grid places = Grid::column({0, 0, kCardWidth, kCardHeight}, kCardGap);
    Object& card =
        UiFactory::makePanel(slots, "mission_slot_" + number, places.at(0, index), kCard);
    card.setActive(false);
    MissionCard& mission = card.addComponent<MissionCard>(store, rng);
    mission.heroRecord = &record;
    TextStyle line = UiFactory::style(Theme::kBodyFont);
    line.wrap = false;
    mission.numLabel =
        &UiFactory::makeLabel(card, name + "_num", {12, 8, 24, 28}, number,
                              UiFactory::style(Theme::kHeadingFont, kNumber, TextAlign::Center));
    TextStyle title = UiFactory::style(Theme::kHeadingFont);
    title.wrap = false;
    mission.titleLabel = &UiFactory::makeLabel(card, name + "_title", {44, 8, 360, 28}, "", title);
    TextStyle time = UiFactory::style(Theme::kSmallFont, kTime, TextAlign::Right);
    time.wrap = false;
    mission.progressLabel =
        &UiFactory::makeLabel(card, name + "_time", {380, 10, kCardWidth - 392, 24}, "", time);
    // Under the title, what to do and what it pays, one line each.
    const Grid lines = Grid::column({44, 42, 420, 26}, 4);
    mission.contentLabel = &UiFactory::makeLabel(card, name + "_content", lines.at(0, 0), "", line);
    mission.rewardLabel = &UiFactory::makeLabel(card, name + "_reward", lines.at(0, 1), "", line);
    const Rect buttonRect{kButtonX, 48, 100, 44};
    mission.completeButton = &UiFactory::makeButton(
        card, name + "_complete", buttonRect, gameText("missions.complete"), Theme::kHeadingFont);
    mission.cancelButton = &UiFactory::makeButton(
        card, name + "_cancle", buttonRect, gameText("missions.give_up"), Theme::kHeadingFont);
    mission.completeButton->object().setActive(false);
    mission.cancelButton->object().setActive(false);
    mission.completeButton->onClick.add([&mission] { mission.claim(); });
    mission.cancelButton->onClick.add([&mission] { mission.onCancel(); });
    return mission;
}

}  // namespace

MissionsPanel::Built MissionsPanel::build(Object& panels, Store& store, Rng& rng,
                                          HeroRecord& record, NetworkClock& clock) {
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, "missions_panel", UiFactory::centred(kBoxWidth, kBoxHeight),
        gameText("missions.title"));
    Object& box = modal.box;
    Object& missionsHost = UiFactory::makeObject(box, "MissionManage", {0, 0, kBoxWidth, 0});
    Missions& missions = missionsHost.addComponent<Missions>();
    Object& slots =
        UiFactory::makeObject(missionsHost, "mission_slots",
                              {Theme::kMargin, kCardsTop, kCardWidth, kFooterTop - kCardsTop});
    std::vector<Object*> cards;
    for (int i = 0; i < kSlots; ++i) {
        cards.push_back(&buildCard(slots, i, store, rng, record).object());
    }
    Label& empty = UiFactory::makeLabel(
        box, "missions_empty", {Theme::kMargin, kCardsTop, kCardWidth, kCardHeight},
        gameText("missions.none"),
        UiFactory::style(Theme::kHeadingFont, Theme::kDimText, TextAlign::Center));
    modal.panel.addComponent<EmptyListHint>(slots, empty.object());
    UiFactory::makeLabel(box, "missions_hint", {Theme::kMargin, kFooterTop, kCardWidth, 26},
                         gameText("missions.hint"),
                         UiFactory::style(Theme::kSmallFont, Theme::kDimText, TextAlign::Center));
    UiFactory::makeCloseButton(
        box, "missions_close",
        {(kBoxWidth - Theme::kButtonWidth) / 2, kBoxHeight - Theme::kMargin - Theme::kButtonHeight,
         Theme::kButtonWidth, Theme::kButtonHeight},
        modal.panel);
    clock.onReady.add([&missions] { missions.onGameStart(); });
    return {modal.panel, cards, missions};
}
