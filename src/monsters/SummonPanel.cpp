/*
 * Assembles the summon panel inside a modal box: a grid of entries, each with a name, a button and
 * three card labels, bound together by a SummonOffer component. The labels start empty because the
 * offer fills them in its start() and update(). After a summon the offer raises onSummoned, and
 * the handler added here hides the whole panel.
 */
#include "monsters/SummonPanel.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "monsters/SummonOffer.h"
#include "tables/GameWords.h"
#include "ui/Grid.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

// Every entry's pieces stand as the first one's.
Rect inFirstEntry(const std::string& piece, Vec2 entry) {
    // "card_2" is looked up as warcraft_item_1_card_2, also for the fifth entry.
    return ScreenLayout::place("warcraft_item_1_" + piece, entry);
}

}  // namespace

SummonPanel::Built SummonPanel::build(Object& parent, MonsterCards& cards) {
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        parent, kPanelName, ScreenLayout::place("summon_panel_box"), gameText("summon.title"));
    Built built{modal.panel, {}};
    Object* panel = &modal.panel;
    Object& box = modal.box;
    Object& frame = UiFactory::makeObject(box, "summon_entries",
                                          ScreenLayout::place("summon_entries", box.size()));
    const Grid grid = Grid::filling(
        frame.size(), ScreenLayout::place("warcraft_item_1", frame.size()), kEntryCount);
    // Piece positions are resolved against the size of one cell, not of the frame, since the
    // pieces are children of the entry.
    const Vec2 entrySize{grid.first.w, grid.first.h};
    for (int index = 0; index < kEntryCount; ++index) {
        const std::string name = "warcraft_item_" + std::to_string(index + 1);
        Object& entry = UiFactory::makePanel(frame, name, grid.cell(index), Color{40, 48, 72, 255});
        Label& monsterName =
            UiFactory::makeLabel(entry, name + "_name", inFirstEntry("name", entrySize), "",
                                 UiFactory::style(Theme::kHeadingFont, Color{255, 210, 120, 255}));
        Button& summon = UiFactory::makeButton(entry, name + "_btn", inFirstEntry("btn", entrySize),
                                               gameText("summon.summon"));
        const auto cardLabel = [&](int card) -> Label& {
            const std::string piece = "card_" + std::to_string(card);
            return UiFactory::makeLabel(entry, name + "_" + piece, inFirstEntry(piece, entrySize),
                                        "", UiFactory::style(Theme::kBodyFont));
        };
        Label& card1 = cardLabel(1);
        Label& card2 = cardLabel(2);
        Label& card3 = cardLabel(3);
        // index counts cells from 0, the offer's id from 1: the cell at index 7 gets great monster
        // 8.
        SummonOffer& item = entry.addComponent<SummonOffer>(
            cards, index + 1, SummonOffer::Pieces{monsterName, summon, card1, card2, card3});
        // The pointer is captured by value because the hook runs after build() has returned, when
        // a reference to the local variable would dangle.
        item.onSummoned.add([panel] { panel->setActive(false); });
        built.entries[static_cast<std::size_t>(index)] = &item;
    }
    UiFactory::makeCloseButton(box, "summon_close", ScreenLayout::place("summon_close", box.size()),
                               *panel);
    return built;
}
