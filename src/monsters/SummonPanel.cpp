#include "monsters/SummonPanel.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "monsters/SummonOffer.h"
#include "tables/GameWords.h"
#include "ui/Grid.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr Rect kBox{40, 50, 880, 580};
constexpr float kEntryWidth = 410;
constexpr float kEntryHeight = 108;
constexpr float kEntryTop = 60;
constexpr float kRowStep = 116;
constexpr float kCardWidth = 128;

}  // namespace

SummonPanel::Built SummonPanel::build(Object& parent, MonsterCards& cards) {
    const UiFactory::ModalPanel modal =
        UiFactory::makeModalPanel(parent, kPanelName, kBox, gameText("summon.title"));
    Built built{modal.panel, {}};
    Object* panel = &modal.panel;
    const Grid grid{{Theme::kMargin, kEntryTop, kEntryWidth, kEntryHeight},
                    kEntryWidth + Theme::kMargin,
                    kRowStep,
                    2};
    for (int index = 0; index < kEntryCount; ++index) {
        const std::string name = "warcraft_item_" + std::to_string(index + 1);
        Object& entry =
            UiFactory::makePanel(modal.box, name, grid.cell(index), Color{40, 48, 72, 255});
        SummonOffer& item = entry.addComponent<SummonOffer>();
        item.monsterIndex = index + 1;
        item.monsterCards = &cards;
        item.monsterNameTitleLabel =
            &UiFactory::makeLabel(entry, name + "_name", {14, 8, 260, 34}, "",
                                  UiFactory::style(Theme::kHeadingFont, Color{255, 210, 120, 255}));
        item.btn = &UiFactory::makeButton(entry, name + "_btn", {290, 8, 108, 40},
                                          gameText("summon.summon"));
        Label** cardLabels[] = {&item.card1Label, &item.card2Label, &item.card3Label};
        for (int card = 0; card < 3; ++card) {
            *cardLabels[card] = &UiFactory::makeLabel(
                entry, name + "_card_" + std::to_string(card + 1),
                {14 + static_cast<float>(card) * (kCardWidth + 4), 62, kCardWidth, 30}, "",
                UiFactory::style(Theme::kBodyFont));
        }
        item.onSummoned.add([panel] { panel->setActive(false); });
        built.entries[static_cast<std::size_t>(index)] = &item;
    }
    UiFactory::makeCloseButton(modal.box, "summon_close", {kBox.w / 2 - 70, 528, 140, 40}, *panel);
    return built;
}
