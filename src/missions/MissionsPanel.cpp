/*
 * Builds the missions panel: a modal box with a fixed row of card slots, a label for the empty
 * list, a hint line and a close button. Each slot gets its labels and buttons first and then the
 * MissionCard that works on them, and stays hidden until a mission is created or restored. The
 * cards hang two levels below the object carrying Missions, which walks down to them, and the
 * network clock's ready signal sets off that walk.
 */
#include "missions/MissionsPanel.h"

#include <string>
#include <string_view>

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
#include "ui/LayoutGrid.h"
#include "ui/PanelTextSize.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kCard{40, 48, 72, 255};
constexpr Color kNumber{250, 210, 120, 255};
constexpr Color kTime{150, 210, 250, 255};

MissionCard& buildCard(Object& slots, int index, Store& store, Rng& rng, HeroRecord& record) {
    // Slots are indexed from 0 but numbered from 1, so index 0 becomes "1" and "mission1". The
    // number's text also goes into the card's store keys, so changing the numbering would part
    // saved missions from their cards.
    const std::string number = std::to_string(index + 1);
    const std::string name = "mission" + number;
    // The first slot's place and the gap define the whole grid, so only mission_slot_1 needs an
    // entry in the layout.
    const Grid places = LayoutGrid::place("mission_slot_1", "mission_card_gap", slots.size());
    Object& card = UiFactory::makePanel(slots, "mission_slot_" + number, places.cell(index), kCard);
    card.setActive(false);
    // Every card's pieces stand where the first card's rows place them in their card.
    const auto inCard = [&card](std::string_view piece) {
        // Measured against the card's own size, so the same entries serve each slot wherever it
        // stands.
        return ScreenLayout::place(piece, card.size());
    };
    TextStyle line = UiFactory::style(Theme::kBodyFont);
    line.wrap = false;
    Label& numberLabel =
        UiFactory::makeLabel(card, name + "_num", inCard("mission1_num"), number,
                             UiFactory::style(Theme::kHeadingFont, kNumber, TextAlign::Center));
    TextStyle title = UiFactory::style(Theme::kHeadingFont);
    title.wrap = false;
    Label& titleLabel =
        UiFactory::makeLabel(card, name + "_title", inCard("mission1_title"), "", title);
    TextStyle time = UiFactory::style(PanelTextSize::atLeastSmallest(Theme::kSmallFont), kTime,
                                      TextAlign::Right);
    time.wrap = false;
    Label& timeLabel =
        UiFactory::makeLabel(card, name + "_time", inCard("mission1_time"), "", time);
    // Under the title, what to do and what it pays, one line each.
    Label& objectiveLabel =
        UiFactory::makeLabel(card, name + "_content", inCard("mission1_content"), "", line);
    Label& rewardLabel =
        UiFactory::makeLabel(card, name + "_reward", inCard("mission1_reward"), "", line);
    // 完成 and 放弃 never show together: one stands in the other's place.
    const Rect buttonRect = inCard("mission1_complete");
    Button& completeButton = UiFactory::makeButton(
        card, name + "_complete", buttonRect, gameText("missions.complete"), Theme::kHeadingFont);
    Button& giveUpButton = UiFactory::makeButton(card, name + "_cancle", buttonRect,
                                                 gameText("missions.give_up"), Theme::kHeadingFont);
    // Both start hidden; from then on the card's update() decides which of them shows, once the
    // network clock is ready.
    completeButton.object().setActive(false);
    giveUpButton.object().setActive(false);
    // The pieces are matched by position. Five are Labels and two are Buttons, so a swap within
    // either group would compile, and the card would then read its progress or reward from the
    // wrong text.
    MissionCard& mission = card.addComponent<MissionCard>(
        store, rng, record,
        MissionCard::Pieces{numberLabel, titleLabel, timeLabel, objectiveLabel, rewardLabel,
                            completeButton, giveUpButton});
    // Capturing a reference by reference binds to the component itself, not to the local name, so
    // the callbacks stay valid after this function returns, for as long as the card exists.
    completeButton.onClick.add([&mission] { mission.claim(); });
    giveUpButton.onClick.add([&mission] { mission.onCancel(); });
    return mission;
}

}  // namespace

MissionsPanel::Built MissionsPanel::build(Object& panels, Store& store, Rng& rng,
                                          HeroRecord& record, NetworkClock& clock) {
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, "missions_panel", ScreenLayout::place("missions_panel_box"),
        gameText("missions.title"));
    Object& box = modal.box;
    const auto inBox = [&box](std::string_view piece) {
        return ScreenLayout::place(piece, box.size());
    };
    Object& missionsHost = UiFactory::makeObject(box, "MissionManage", inBox("MissionManage"));
    Missions& missions = missionsHost.addComponent<Missions>();
    // Must remain the last child added to missionsHost: Missions looks for the cards under its
    // object's last child, and anything added after this would be searched in its place.
    Object& slots = UiFactory::makeObject(
        missionsHost, "mission_slots", ScreenLayout::place("mission_slots", missionsHost.size()));
    std::vector<Object*> cards;
    for (int i = 0; i < kSlots; ++i) {
        // Kept in slot order, so cards[0] is the object of the card numbered 1.
        cards.push_back(&buildCard(slots, i, store, rng, record).object());
    }
    Label& empty = UiFactory::makeLabel(
        box, "missions_empty", inBox("missions_empty"), gameText("missions.none"),
        UiFactory::style(Theme::kHeadingFont, Theme::kDimText, TextAlign::Center));
    modal.panel.addComponent<EmptyListHint>(slots, empty.object());
    UiFactory::makeLabel(box, "missions_hint", inBox("missions_hint"), gameText("missions.hint"),
                         UiFactory::style(PanelTextSize::atLeastSmallest(Theme::kSmallFont),
                                          Theme::kDimText, TextAlign::Center));
    UiFactory::makeCloseButton(box, "missions_close", inBox("missions_close"), modal.panel);
    // Cards are restored only on this signal, because init() writes each start time back and needs
    // a set clock to fill in a missing one. The callback refers to the component, so the panel
    // must still exist when the clock fires.
    clock.onReady.add([&missions] { missions.onGameStart(); });
    return {modal.panel, cards, missions};
}
