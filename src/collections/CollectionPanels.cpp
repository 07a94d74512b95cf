#include "collections/CollectionPanels.h"

#include <string>

#include "collections/Artifacts.h"
#include "collections/Skills.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "tables/GameWords.h"
#include "ui/EmptyListHint.h"
#include "ui/Grid.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr float kRowStep = 34;
constexpr float kListTop = 60;
constexpr float kButtonGap = 16;
// Twelve skills as two columns of six keep the box inside the design height.
constexpr int kTalentRows = 6;

}  // namespace

CollectionPanels::Built CollectionPanels::build(Object& parent, Object& panels, HeroRecord& record,
                                                Rng& rng) {
    List talents = buildList(panels, "talents", "talent_slot_", gameText("collections.talents"),
                             gameText("collections.no_talents"), kTalentSlots, kTalentRows);
    List objects = buildList(panels, "objects", "object_slot_", gameText("collections.objects"),
                             gameText("collections.no_objects"), kObjectSlots, kObjectSlots);

    Object& holder = UiFactory::makeObject(parent, "collections", {0, 0, 0, 0});
    Skills& skills = holder.addComponent<Skills>(rng);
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

// Slots fill column by column, `rows` to a column.
CollectionPanels::List CollectionPanels::buildList(Object& parent, const char* prefix,
                                                   const char* slotPrefix, const std::string& title,
                                                   const std::string& emptyText, int slotCount,
                                                   int rows) {
    const std::string name = prefix;
    const int columns = (slotCount + rows - 1) / rows;
    const float listWidth =
        static_cast<float>(columns) * (kSlotWidth + Theme::kMargin) - Theme::kMargin;
    const float listHeight = static_cast<float>(rows) * kRowStep;
    const float boxWidth = listWidth + 2 * Theme::kMargin;
    const float boxHeight =
        kListTop + listHeight + kButtonGap + Theme::kButtonHeight + Theme::kMargin;

    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        parent, name + "_panel", UiFactory::centred(boxWidth, boxHeight), title);
    Object& panel = modal.panel;
    Object& box = modal.box;

    Object& slots = UiFactory::makeObject(box, name + "_list",
                                          {Theme::kMargin, kListTop, listWidth, listHeight});
    TextStyle slotStyle = UiFactory::style(kSlotFont);
    // A slot is one line; a long label must not wrap into its neighbour.
    slotStyle.wrap = false;
    const Grid grid{{0, 0, kSlotWidth, kSlotHeight}, kSlotWidth + Theme::kMargin, kRowStep};
    for (int i = 0; i < slotCount; ++i) {
        Label& slot = UiFactory::makeLabel(slots, slotPrefix + std::to_string(i),
                                           grid.at(i / rows, i % rows), "", slotStyle);
        slot.object().setActive(false);
    }

    Label& hint = UiFactory::makeLabel(
        box, name + "_empty", {Theme::kMargin, kListTop, listWidth, listHeight}, emptyText,
        UiFactory::style(kSlotFont, Theme::kDimText, TextAlign::Center));
    Button& close = UiFactory::makeCloseButton(
        box, name + "_close",
        {(boxWidth - Theme::kButtonWidth) / 2, boxHeight - Theme::kMargin - Theme::kButtonHeight,
         Theme::kButtonWidth, Theme::kButtonHeight},
        panel);
    panel.addComponent<EmptyListHint>(slots, hint.object());
    return {panel, slots, hint, close};
}
