/*
 * Builds a grid with one cell per card and keeps it in step with the hero's counts. Building is
 * done once and leaves the cells' texts blank; refresh fills them when the panel is enabled and
 * again on each update. One index runs through everything: cell, card and row of the monster table
 * are the same number, so their order must not drift apart.
 */
#include "monsters/CardListPanel.h"

#include <algorithm>
#include <string>

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "monsters/MonsterCards.h"
#include "tables/GameTables.h"
#include "tables/GameWords.h"
#include "ui/Grid.h"
#include "ui/ScreenLayout.h"
#include "ui/Theme.h"
#include "ui/UiFactory.h"

namespace {

constexpr const char* kMissing = "<color=#6e6e78>";
constexpr Color kHeldBack{112, 84, 40, 255};
constexpr Color kMissingBack{44, 50, 72, 255};

// Refresh runs every frame, so an unchanged label is left alone instead of being set again.
void setIfChanged(Label& label, std::string text) {
    if (label.text() != text) {
        label.setText(std::move(text));
    }
}

}  // namespace

// The thirty species in table order, read across.
Object& CardListPanel::build(Object& panels, MonsterCards& cards) {
    const UiFactory::ModalPanel modal = UiFactory::makeModalPanel(
        panels, "cards_panel", ScreenLayout::place("cards_panel_box"), gameText("cards.title"));
    Object& box = modal.box;
    Label& summary = UiFactory::makeLabel(
        box, "cards_summary", ScreenLayout::place("cards_summary", box.size()), "",
        UiFactory::style(Theme::kBodyFont, Theme::kDimText, TextAlign::Center));

    TextStyle cellStyle = UiFactory::style(Theme::kBodyFont, Theme::kText, TextAlign::Center);
    // A cell's text stays on one line, even when the species name is long.
    cellStyle.wrap = false;
    Object& frame =
        UiFactory::makeObject(box, "card_cells", ScreenLayout::place("card_cells", box.size()));
    // The layout describes only the first cell; the grid derives the others from it, the frame's
    // size and the number of cards.
    const Grid grid = Grid::filling(frame.size(), ScreenLayout::place("card_cell_0", frame.size()),
                                    MonsterCards::kCardCount);
    // Worked out once from the first cell's size and reused, which holds because the label sits at
    // the same spot in each cell.
    const Rect slot = ScreenLayout::place("card_slot_0", {grid.first.w, grid.first.h});
    std::vector<Cell> cells;
    for (int i = 0; i < MonsterCards::kCardCount; ++i) {
        Object& cell = UiFactory::makePanel(frame, "card_cell_" + std::to_string(i), grid.cell(i),
                                            kMissingBack);
        // The Image that makePanel puts on the cell is dereferenced to reach its tint, so the cell
        // has to be a panel and not a plain object.
        cells.push_back(
            {*cell.getComponent<Image>(),
             UiFactory::makeLabel(cell, "card_slot_" + std::to_string(i), slot, "", cellStyle)});
    }

    UiFactory::makeCloseButton(box, "cards_close", ScreenLayout::place("cards_close", box.size()),
                               modal.panel);
    Object* panel = &modal.panel;
    panel->addComponent<CardListPanel>(cards, std::move(cells), summary);
    return *panel;
}

void CardListPanel::refresh() {
    const auto& monsters = GameTables::instance().monsters.rows;
    int kinds = 0;
    // Wider than a single count: thirty counts near the 32-bit limit add up to about 64 billion.
    long long total = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // A count below zero is no card at all.
        const int count = std::max(0, cards_.cardOf(static_cast<int>(i)));
        std::string text = gameText(
            "cards.cell", {{"species", monsters[i].species}, {"count", std::to_string(count)}});
        if (count == 0) {
            // The colour tag is part of the text that setIfChanged compares, so a first card
            // changes the text through both its number and its colour.
            text = kMissing + text + "</color>";
        } else {
            ++kinds;
            total += count;
        }
        setIfChanged(cells_[i].name, std::move(text));
        const Color back = count == 0 ? kMissingBack : kHeldBack;
        if (cells_[i].back.tint() != back) {
            cells_[i].back.setTint(back);
        }
    }
    // Counts of 2, 0 and 3 with the rest at 0 give 2 kinds and a total of 5.
    setIfChanged(summary_, kinds == 0
                               ? gameText("cards.none")
                               : gameText("cards.summary", {{"kinds", std::to_string(kinds)},
                                                            {"total", std::to_string(total)}}));
}
