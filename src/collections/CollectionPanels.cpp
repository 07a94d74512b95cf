/*
 * Builds the talent and artifact panels and the components that manage their contents. Each panel
 * gets a fixed set of hidden slot labels, a hint for the empty list and a close button; Skills and
 * Artifacts are then each pointed at the slots of their own panel. The caller gets both panels and
 * both components back together.
 */
#include "collections/CollectionPanels.h"

#include <string>
#include <string_view>

#include "collections/Artifacts.h"
#include "collections/Skills.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "tables/GameWords.h"
#include "ui/EmptyListHint.h"
#include "ui/Grid.h"
#include "ui/LayoutGrid.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

CollectionPanels::Built CollectionPanels::build(Object& parent, Object& panels, HeroRecord& record,
                                                Rng& rng) {
    List talents = buildList(panels, "talents", "talent_slot_", gameText("collections.talents"),
                             gameText("collections.no_talents"), kTalentSlots);
    List objects = buildList(panels, "objects", "object_slot_", gameText("collections.objects"),
                             gameText("collections.no_objects"), kObjectSlots);

    // The components sit on an object of their own under `parent`, not on the panels, so toggling
    // a panel does not switch their object off.
    Object& holder = UiFactory::makeObject(parent, "collections", {0, 0, 0, 0});
    Skills& skills = holder.addComponent<Skills>(rng);
    // The constructor takes only the random source, so the record and the container must be filled
    // in before either component is used.
    skills.heroRecord = &record;
    skills.container = &talents.slots;
    Artifacts& artifacts = holder.addComponent<Artifacts>(rng);
    artifacts.heroRecord = &record;
    artifacts.container = &objects.slots;
    return {talents, objects, skills, artifacts};
}

void CollectionPanels::toggle(Object& panel) {
    panel.setActive(!panel.active());
}

// Slots fill column by column, as many columns as the list's width holds.
CollectionPanels::List CollectionPanels::buildList(Object& parent, const char* prefix,
                                                   const char* slotPrefix, const std::string& title,
                                                   const std::string& emptyText, int slotCount) {
    // Object names and layout entries both grow from this prefix: "talents" asks the layout for
    // "talents_panel_box", "talents_list", "talents_empty" and "talents_close". Changing a prefix
    // means changing those entries with it.
    const std::string name = prefix;
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        parent, name + "_panel", ScreenLayout::place(name + "_panel_box"), title);
    Object& panel = modal.panel;
    Object& box = modal.box;
    // Pieces inside the box are placed against the box's size, while the box itself is placed
    // without one.
    const auto inBox = [&box](std::string_view piece) {
        return ScreenLayout::place(piece, box.size());
    };

    Object& slots = UiFactory::makeObject(box, name + "_list", inBox(name + "_list"));
    TextStyle slotStyle = UiFactory::style(kSlotFont);
    // A slot is one line; a long label must not wrap into its neighbour.
    slotStyle.wrap = false;
    const std::string firstSlot = slotPrefix + std::to_string(0);
    // The first slot's entry and the gap entry describe the whole grid, such as "talent_slot_0"
    // and "talent_slot_gap"; the other slots need no entries.
    const Grid grid = LayoutGrid::place(firstSlot, std::string(slotPrefix) + "gap", slots.size());
    // Rounds up so that a partly filled row still counts: 10 slots in 3 columns give (10 + 2) / 3
    // = 4 rows. Slot 5 then lands at column 5 / 4 = 1, row 5 % 4 = 1. The grid must have at least
    // one column.
    const int rows = (slotCount + grid.columns - 1) / grid.columns;
    for (int i = 0; i < slotCount; ++i) {
        Label& slot = UiFactory::makeLabel(slots, slotPrefix + std::to_string(i),
                                           grid.at(i / rows, i % rows), "", slotStyle);
        // Slots start hidden because a shown slot stands for an owned entry.
        slot.object().setActive(false);
    }

    Label& hint =
        UiFactory::makeLabel(box, name + "_empty", inBox(name + "_empty"), emptyText,
                             UiFactory::style(kSlotFont, Theme::kDimText, TextAlign::Center));
    Button& close = UiFactory::makeCloseButton(box, name + "_close", inBox(name + "_close"), panel);
    // Added last, as it needs both the slots and the hint to exist.
    panel.addComponent<EmptyListHint>(slots, hint.object());
    return {panel, slots, hint, close};
}
